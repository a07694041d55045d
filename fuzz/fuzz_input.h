#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/headless/headless_display.h"

// The entry point every libFuzzer program defines; its driver finds it by its C name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz
{

// A folder of this process alone under the temporary folder ($TMPDIR), removed
// when the program ends normally; loaders get their input as a file in it.
class PrivateFolder
{
public:
    PrivateFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "niblo-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("niblo fuzz: mkdtemp");
            std::abort();
        }
        path_ = pattern;
    }
    ~PrivateFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The input written whole as a file; returns its full name.
inline std::string inputFile(const uint8_t* data, size_t size)
{
    static const PrivateFolder folder;
    std::string name = (folder.path() / "input.bin").string();
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::perror("niblo fuzz: writing the input file");
        std::abort();
    }
    return name;
}

// The loaders that draw or set colours go through the program's display: a
// headless one, installed once.
inline void installHeadlessDisplay()
{
    static HeadlessDisplay headless { 43200.0, 1 << 30, {}, {} };
    static const bool installed = (installDisplay(&headless), true);
    (void)installed;
}

// A promise of the reader that does not hold is a finding like a crash.
inline void require(bool holds, const char* promise)
{
    if (!holds) {
        std::fprintf(stderr, "niblo fuzz: broken promise: %s\n", promise);
        std::abort();
    }
}

} // namespace fuzz
