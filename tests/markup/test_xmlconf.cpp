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

// The suite's folder: QUARN_XMLCONF_DIR from the environment, else the one the build names.
static std::string SuiteRoot()
{
    const char* pszFromEnvironment = std::getenv("QUARN_XMLCONF_DIR");
    std::string sRoot = pszFromEnvironment != nullptr && *pszFromEnvironment != '\0'
                            ? pszFromEnvironment
                            : QUARN_XMLCONF_DIR;
#if defined(_WIN32)
    if (!sRoot.empty() && sRoot[0] == '/')
        sRoot = "Z:" + sRoot;
#endif
    return sRoot;
}

TEST(Xmlconf, EveryFileReadsCleanly)
{
    namespace fs = std::filesystem;
    const std::string sRoot = SuiteRoot();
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

namespace {
std::string ReadWhole(const std::string& sFile)
{
    std::string s;
    if (FILE* f = fopen(sFile.c_str(), "rb")) {
        char buffer[65536];
        size_t n;
        while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0)
            s.append(buffer, n);
        fclose(f);
    }
    return s;
}

// The TEST elements of a catalog whose TYPE is valid, as files beside the catalog.
void CollectValid(const COXParserElement* pElement, const std::string& sDir,
                  std::vector<std::string>& files)
{
    for (int i = 0; i < pElement->NumObjects(); ++i) {
        const COXParserElement* pChild = dynamic_cast<const COXParserElement*>(pElement->Object(i));
        if (!pChild)
            continue;
        COXParserElement* pTest = const_cast<COXParserElement*>(pChild);
        if (pTest->IsName("TEST", TRUE)) {
            COXAttribute* pType = pTest->FindAttribute("TYPE", true);
            COXAttribute* pUri = pTest->FindAttribute("URI", true);
            if (pType && pUri && pType->IsValue("valid", TRUE))
                files.push_back(sDir + "/" + pUri->GetStringValue());
        }
        CollectValid(pChild, sDir, files);
    }
}
}  // namespace

TEST(Xmlconf, ValidDocumentsParse)
{
    const std::string sRoot = SuiteRoot();
    const std::string sIndex = ReadWhole(sRoot + "/xmlconf.xml");
    if (sIndex.empty())
        GTEST_SKIP() << "no conformance suite at " << (sRoot.empty() ? "(no folder named)" : sRoot);

    // The index names its catalogs in external entities, which the reader does not follow.
    std::vector<std::string> files;
    size_t nCatalogs = 0;
    for (size_t nAt = sIndex.find("<!ENTITY"); nAt != std::string::npos;
         nAt = sIndex.find("<!ENTITY", nAt + 1)) {
        size_t nSystem = sIndex.find("SYSTEM", nAt);
        size_t nOpen = sIndex.find('"', nSystem);
        size_t nClose = sIndex.find('"', nOpen + 1);
        if (nSystem == std::string::npos || nClose == std::string::npos ||
            nSystem > sIndex.find('>', nAt))
            continue;
        const std::string sCatalog = sIndex.substr(nOpen + 1, nClose - nOpen - 1);
        COXParser catalog;
        ASSERT_TRUE(catalog.ParseFile((sRoot + "/" + sCatalog).c_str())) << sCatalog;
        const size_t nSlash = sCatalog.rfind('/');
        CollectValid(catalog.Root(),
                     sRoot + "/" + (nSlash == std::string::npos ? "" : sCatalog.substr(0, nSlash)),
                     files);
        ++nCatalogs;
    }
    ASSERT_GT(nCatalogs, 10u);
    // XML 1.1 takes NEL (0x85 in this file's code page) as white space inside a tag; here a
    // byte of 0x80 or above is never white space.
    const std::set<std::string> leftOut = {"eduni/errata-2e/E50.xml"};
    std::vector<std::string> rejected;
    for (const std::string& sFile : files) {
        COXParser parser;
        ErrorLog log(parser);
        if (parser.ParseFile(sFile.c_str()))
            continue;
        const std::string sName = sFile.substr(sRoot.size() + 1);
        EXPECT_TRUE(leftOut.count(sName))
            << sName << ": " << (log.errors.empty() ? "" : log.errors[0].sMessage);
        rejected.push_back(sName);
    }
    printf("valid documents of the conformance suite: %zu, parsed: %zu\n", files.size(),
           files.size() - rejected.size());
    for (const std::string& s : rejected)
        printf("  not parsed: %s\n", s.c_str());
}
