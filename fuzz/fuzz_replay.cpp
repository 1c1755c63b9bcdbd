// Runs a fuzz target over files or folders of inputs, for builds without libFuzzer.
#include <dirent.h>
#include <stdint.h>
#include <stdio.h>
#include <string>
#include <sys/stat.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize);

// Returns 1 only when the file cannot be opened. The target's own result is ignored, since a
// target reports a finding by aborting, which ends the whole replay.
static int RunFile(const std::string& sPath)
{
    FILE* f = fopen(sPath.c_str(), "rb");
    if (!f) {
        fprintf(stderr, "cannot read %s\n", sPath.c_str());
        return 1;
    }
    std::vector<uint8_t> data;
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
        data.insert(data.end(), buf, buf + n);
    fclose(f);
    LLVMFuzzerTestOneInput(data.data(), data.size());
    return 0;
}

int main(int argc, char** argv)
{
    int nFailed = 0;
    int nRun = 0;
    for (int i = 1; i < argc; ++i) {
        struct stat st;
        // A missing input makes the final exit code 1 but does not keep the remaining arguments
        // from running.
        if (stat(argv[i], &st) != 0) {
            fprintf(stderr, "no such input: %s\n", argv[i]);
            ++nFailed;
            continue;
        }
        if (!S_ISDIR(st.st_mode)) {
            nFailed += RunFile(argv[i]);
            ++nRun;
            continue;
        }
        DIR* pDir = opendir(argv[i]);
        // A null pDir ends the loop at once, so readdir is never called on it.
        while (struct dirent* pEntry = pDir ? readdir(pDir) : nullptr) {
            std::string sPath = std::string(argv[i]) + "/" + pEntry->d_name;
            // Only regular files directly in the folder are run; this also passes over "." and
            // "..", and subfolders are not entered.
            if (stat(sPath.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
                nFailed += RunFile(sPath);
                ++nRun;
            }
        }
        if (pDir)
            closedir(pDir);
    }
    printf("%d inputs\n", nRun);
    return nFailed ? 1 : 0;
}
