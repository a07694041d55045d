// The files a recording starts from: the data folder's fingerprint, the player's
// files carried, and the private folders a replay runs in.
#include "platform/recording_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/binary_io.h"
#include "platform/digest.h"

namespace fs = std::filesystem;

namespace
{

std::string lowered(std::string text)
{
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool startsWithMagic(const fs::path& file)
{
    // At most the magic's length is read. The comparison checks lengths too, so a file shorter
    // than the magic is no recording.
    std::vector<uint8_t> start = readFileBytes(file.string(), RECORDING_MAGIC.size());
    return std::equal(start.begin(), start.end(), RECORDING_MAGIC.begin(), RECORDING_MAGIC.end());
}

// What a person or the game writes into a folder that a run does not read back.
bool writtenThere(const std::string& name)
{
    std::string low = lowered(name);
    bool screenshot = low.starts_with("screenshot") && low.ends_with(".bmp");
    return screenshot || low.ends_with(".part");
}

bool isProgram(const fs::path& file)
{
    // One execute bit, whoever it is for, makes a file a program; a file whose status cannot be
    // read does not count as one.
    std::error_code ec;
    fs::perms perms = fs::status(file, ec).permissions();
    return !ec
        && (perms & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec))
        != fs::perms::none;
}

// Carries the running hash through the file in 64 KiB pieces, so a large file is never held whole.
// A file that cannot be opened returns the hash as it came, and then only its name has counted.
uint64_t digestFile(const fs::path& file, uint64_t hash)
{
    std::FILE* in = openRegularFile(file.string());
    if (!in)
        return hash;
    uint8_t chunk[65536];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
        hash = digest64(std::span(chunk, got), hash);
    std::fclose(in);
    return hash;
}

uint64_t digestText(const std::string& text, uint64_t hash)
{
    // The extra byte is the string's closing null, which marks where the name ends: name "ab" with
    // contents "c" must not hash like name "a" with contents "bc".
    return digest64(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size() + 1), hash);
}

bool writeWhole(const fs::path& file, const std::vector<uint8_t>& bytes)
{
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out)
        return false;
    // fwrite may not be handed the null data of an empty vector.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Closing writes out what is still buffered, so its failure counts as a failed write. It
    // stands first so that the file is closed even when fwrite fell short.
    return std::fclose(out) == 0 && ok;
}

} // namespace

uint64_t dataFolderDigest(const std::string& folder, const std::string& highscoreFile)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.starts_with(".")) {
            // Keeps the walk out of a hidden folder; skipping the entry alone would still visit
            // what is below it.
            it.disable_recursion_pending();
            continue;
        }
        // Names are taken relative to the folder, with forward slashes, so the same files give the
        // same fingerprint wherever the folder lies.
        std::string relative = it->path().lexically_relative(folder).generic_string();
        if (!it->is_regular_file() || writtenThere(name) || lowered(relative) == lowered(highscoreFile)
            || isProgram(it->path()) || startsWithMagic(it->path()))
            continue;
        names.push_back(relative);
    }
    // A directory is listed in no fixed order, and each name and file feeds the hash of the next,
    // so the order must be settled first.
    std::sort(names.begin(), names.end());
    uint64_t hash = FNV_OFFSET;
    for (const std::string& name : names)
        hash = digestFile(fs::path(folder) / name, digestText(name, hash));
    return hash;
}

std::vector<CarriedFile> playerFilesOf(const std::string& folder, std::span<const char* const> names)
{
    std::vector<CarriedFile> files;
    if (folder.empty())
        return files;
    for (const char* name : names) {
        // A file over the limit comes back cut and is left out altogether, not carried in part.
        FileBytes file = readFileChecked(folder + "/" + name, MAX_CARRIED_FILE, Links::REFUSE);
        if (file.found && file.problem.empty() && !file.cut)
            files.push_back(CarriedFile { name, std::move(file.bytes) });
    }
    // Sorted by name, so the order of the caller's list does not show in the recording.
    std::sort(files.begin(), files.end(),
        [](const CarriedFile& a, const CarriedFile& b) { return a.name < b.name; });
    return files;
}

RecordingFileInput::RecordingFileInput(const std::string& path)
{
    FileBytes file;
    fd_ = openRegular(path, file);
    if (fd_ < 0)
        error_ = file.found ? file.problem : "there is no such file";
    struct stat info {
    };
    if (fd_ >= 0 && ::fstat(fd_, &info) == 0)
        size_ = uint64_t(info.st_size);
}

RecordingFileInput::~RecordingFileInput()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool RecordingFileInput::rewind()
{
    // Nothing to seek: the next read passes this offset to pread.
    offset_ = 0;
    return fd_ >= 0;
}

size_t RecordingFileInput::read(std::span<uint8_t> out)
{
    if (fd_ < 0)
        return 0;
    for (;;) {
        // pread leaves the descriptor's position alone. Forked processes share that position,
        // while each has its own copy of offset_.
        ssize_t got = ::pread(fd_, out.data(), out.size(), off_t(offset_));
        if (got >= 0) {
            offset_ += uint64_t(got);
            return size_t(got);
        }
        if (errno != EINTR)
            return 0;
    }
}

ReplayFolders::ReplayFolders(
    const std::string& dataFolder, const std::string& highscoreFile, const RecordingHeader& header)
{
    std::error_code ec;
    fs::path temporary = fs::temp_directory_path(ec);
    if (ec) {
        error_ = "no folder for the replay's files: " + ec.message() + " (TMPDIR is '"
            + (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "") + "')";
        return;
    }
    std::string pattern = (temporary / "niblo-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error_
            = "cannot make a folder for the replay under " + temporary.string() + ": " + std::strerror(errno);
        return;
    }
    // Set only once mkdtemp has made the folder and put its real name in place of the X's. Until
    // then it is empty, and the destructor removes nothing.
    root_ = pattern;
    fs::create_directory(root_ / "player", ec);
    for (const CarriedFile& file : header.playerFiles)
        if (!writeWhole(root_ / "player" / file.name, file.bytes))
            error_ = "cannot write " + (root_ / "player" / file.name).string();
    // The path must be absolute, because a relative link target is looked up from the folder
    // holding the link, not from the working directory.
    mirror(fs::absolute(dataFolder, ec), root_ / "game", highscoreFile, header);
}

ReplayFolders::~ReplayFolders()
{
    std::error_code ec;
    // Removes the links themselves and does not follow them, so the data folder's files stay.
    if (!root_.empty())
        fs::remove_all(root_, ec);
}

// Links every entry of `from` into `to`, but the folders on the way to the
// highscore file are made anew and the file itself is the recorded one.
void ReplayFolders::mirror(
    const fs::path& from, const fs::path& to, const fs::path& highscoreFile, const RecordingHeader& header)
{
    std::error_code ec;
    fs::create_directories(to, ec);
    // Takes one step of the path at each level. For "save/best.dat", first is "save" and rest
    // "best.dat"; one level down, first is "best.dat" and rest is ".", which marks the last step.
    std::string first = highscoreFile.begin() == highscoreFile.end() ? "" : highscoreFile.begin()->string();
    fs::path rest = highscoreFile.lexically_relative(first);
    bool last = rest == ".";
    fs::path way = to / first;
    for (fs::directory_iterator it(from, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        // A half-written file is never read; linked, a write could follow it out.
        if (lowered(name).ends_with(".part"))
            continue;
        // The matching entry is not linked: a folder is rebuilt one level down, and the file is
        // left for the recorded one. The folder's own spelling is kept in way, since the match
        // ignores case.
        if (lowered(name) == lowered(first) && (last || it->is_directory())) {
            if (!last)
                mirror(it->path(), to / name, rest, header);
            way = to / name;
        } else {
            std::error_code linkError;
            fs::create_symlink(it->path(), to / name, linkError);
            if (linkError)
                error_ = "cannot link " + (to / name).string() + ": " + linkError.message();
        }
    }
    // The data folder has no such folder on the way. Mirroring it lists nothing but still creates
    // it, so the recorded highscore has somewhere to go.
    if (!last && !fs::exists(way))
        mirror(from / first, way, rest, header);
    // Without a recorded highscore no file is made here, even when the data folder has one, so the
    // replay starts without it as the run did.
    if (last && header.hasHighscore && !writeWhole(way, header.highscore))
        error_ = "cannot write " + way.string();
}
