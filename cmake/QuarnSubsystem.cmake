# quarn_subsystem(<name> SOURCES <files...> [DEPENDS <names or targets...>])
#
# Called from the subsystem's own folder: makes the OBJECT library quarn_<name> of the listed
# sources and, in the cross build, adds its objects to quarnui.dll. OBJECT rather than STATIC: the
# linker would drop an exported class that nothing else in the DLL refers to.
#
# DEPENDS names lower subsystems (`frame` means quarn_frame) or any other target, linked PUBLIC:
# a subsystem sees another folder's headers only through such a dependency. Its own folder is a
# PRIVATE include directory, so its internal headers are for its own sources alone; headers that
# several subsystems need live in a folder the owning target exposes (e.g. frame/shared).
#
# A new subsystem is a folder with a CMakeLists.txt calling this, plus its add_subdirectory line
# in the top-level CMakeLists.txt, above the subsystems that depend on it.
function(quarn_subsystem name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    if(NOT ARG_SOURCES OR ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "quarn_subsystem(${name}): expected SOURCES <files...> [DEPENDS <names...>]")
    endif()
    set(target quarn_${name})
    add_library(${target} OBJECT ${ARG_SOURCES})
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(dependency IN LISTS ARG_DEPENDS)
        if(TARGET quarn_${dependency})
            target_link_libraries(${target} PUBLIC quarn_${dependency})
        elseif(TARGET ${dependency})
            target_link_libraries(${target} PUBLIC ${dependency})
        else()
            message(FATAL_ERROR "quarn_subsystem(${name}): no target for dependency '${dependency}' "
                                "(add its folder before this one)")
        endif()
    endforeach()
    # Compiled as part of the module: exported classes are dllexport.
    target_compile_definitions(${target} PRIVATE _AFXEXT)
    # Gray conversions depend on exact double arithmetic.
    target_compile_options(${target} PRIVATE -ffp-contract=off)
    quarn_defaults(${target})
    if(TARGET quarnui)
        target_link_libraries(quarnui PRIVATE ${target})
    endif()
endfunction()
