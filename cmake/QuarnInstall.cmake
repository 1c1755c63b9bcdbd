# `cmake --install` of the Windows tree: a self-contained SDK.
#   bin/                       qfc.dll, quarnui.dll, the shared GCC runtime, the stand-in skin control
#   lib/                       the import libraries and libqfcmain.a (the class library's WinMain)
#   include/                   the module's headers and the class library's
#   lib/cmake/quarnui/         the CMake package: imported targets quarnui::qfc, quarnui::quarnui
#   samples/                   the sample application, a CMake project of its own
#   README.txt, toolchain-i686-mingw.cmake
include(CMakePackageConfigHelpers)

set(QUARN_PACKAGE_NAME quarnui-${PROJECT_VERSION}-win32-mingw)

install(TARGETS qfc quarnui RUNTIME DESTINATION bin ARCHIVE DESTINATION lib)
# A COM server: loaded by its registration, never linked.
install(FILES $<TARGET_FILE:quarnskin> DESTINATION bin)
install(TARGETS qfc_main ARCHIVE DESTINATION lib)
install(FILES ${QUARN_RUNTIME_DLLS} DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/include/ ${CMAKE_SOURCE_DIR}/qfc/include/ DESTINATION include
        FILES_MATCHING PATTERN "*.h")

# The C++ ABI of the classes is that of this compiler's major version.
string(REGEX MATCH "^[0-9]+" QUARN_GCC_MAJOR "${CMAKE_CXX_COMPILER_VERSION}")
set(QUARN_RUNTIME_DLL_NAMES "")
foreach(dll IN LISTS QUARN_RUNTIME_DLLS)
    get_filename_component(name ${dll} NAME)
    string(APPEND QUARN_RUNTIME_DLL_NAMES " ${name}")
endforeach()
string(STRIP "${QUARN_RUNTIME_DLL_NAMES}" QUARN_RUNTIME_DLL_NAMES)

set(sdk_dir ${CMAKE_BINARY_DIR}/sdk)
configure_file(${CMAKE_SOURCE_DIR}/cmake/sdk/quarnuiConfig.cmake.in ${sdk_dir}/quarnuiConfig.cmake
               @ONLY)
# The version check also refuses a 64-bit host.
write_basic_package_version_file(${sdk_dir}/quarnuiConfigVersion.cmake VERSION ${PROJECT_VERSION}
                                 COMPATIBILITY SameMajorVersion)
configure_file(${CMAKE_SOURCE_DIR}/cmake/sdk/README.txt.in ${sdk_dir}/README.txt @ONLY)
install(FILES ${sdk_dir}/quarnuiConfig.cmake ${sdk_dir}/quarnuiConfigVersion.cmake
        DESTINATION lib/cmake/quarnui)
install(FILES ${sdk_dir}/README.txt ${CMAKE_SOURCE_DIR}/cmake/toolchain-i686-mingw.cmake
        DESTINATION .)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/samples/ DESTINATION samples)
# The sample's README shows its picture from here.
install(FILES ${CMAKE_SOURCE_DIR}/docs/gallery/sample.png DESTINATION docs/gallery OPTIONAL)
