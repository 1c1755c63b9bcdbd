// Reads every file of the conformance suite, when the machine has it: no file may
// crash the reader, and every failed parse reports why and where. The suite is looked for in
// the folder QUARN_XMLCONF_DIR names in the environment, else in the one the build names.
#include "markup_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#ifndef QUARN_XMLCONF_DIR
#define QUARN_XMLCONF_DIR ""
#endif

TEST(Xmlconf, EveryFileReadsCleanly)
{
    namespace fs = std::filesystem;
    const char* pszFromEnvironment = std::getenv("QUARN_XMLCONF_DIR");
    std::string sRoot = pszFromEnvironment != nullptr && *pszFromEnvironment != '\0'
                            ? pszFromEnvironment
                            : QUARN_XMLCONF_DIR;
#if defined(_WIN32)
    if (!sRoot.empty() && sRoot[0] == '/')
        sRoot = "Z:" + sRoot;
#endif
    std::error_code ec;
    if (sRoot.empty() || !fs::is_directory(sRoot, ec))
        GTEST_SKIP() << "no conformance suite at " << (sRoot.empty() ? "(no folder named)" : sRoot)
                     << "; set QUARN_XMLCONF_DIR to the folder that holds it";

    const std::set<int> known = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 201};
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(sRoot, ec), end; it != end; it.increment(ec)) {
        if (ec)
            break;
        if (it->is_regular_file(ec))
            files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 1000u);

    size_t nParsed = 0;
    size_t nFailed = 0;
    for (const std::string& sFile : files) {
        COXParser parser;
        ErrorLog log(parser);
        if (parser.ParseFile(sFile.c_str())) {
            ++nParsed;
            continue;
        }
        ++nFailed;
        EXPECT_FALSE(log.errors.empty()) << sFile << ": failed without an error";
        for (const ReportedError& e : log.errors) {
            EXPECT_TRUE(known.count(e.nError)) << sFile << ": code " << e.nError;
            EXPECT_GE(e.nLine, 1) << sFile;
            EXPECT_GE(e.nColumn, 0) << sFile;
            EXPECT_FALSE(e.sMessage.empty()) << sFile;
        }
    }
    printf("conformance files: %zu, parsed: %zu, failed with a reported error: %zu\n", files.size(),
           nParsed, nFailed);
}
