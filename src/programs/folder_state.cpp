// A replay's written files, kept with a snapshot and put back when it wakes.
#include "programs/folder_state.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace
{

// Reads whole files into a map from path to bytes, and later makes the folder match that map
// again. Restoring captures the folder a second time and works from the difference between the
// two.
std::vector<char> contentsOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

FolderState captureFolder(const std::string& root)
{
    FolderState state;
    std::error_code ec;
    // With the error code a missing root throws nothing and gives an empty state.
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && !it->is_symlink(ec))
            state[it->path().string()] = contentsOf(it->path());
    return state;
}

void restoreFolder(const std::string& root, const FolderState& state)
{
    FolderState now = captureFolder(root);
    std::error_code ec;
    // Files the snapshot does not know came after it.
    for (const auto& [name, bytes] : now)
        if (!state.contains(name))
            fs::remove(name, ec);
    for (const auto& [name, bytes] : state) {
        // Files with equal bytes are left untouched; others are truncated first, so no longer tail
        // survives.
        auto found = now.find(name);
        if (found != now.end() && found->second == bytes)
            continue;
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
}
