// The checks a recording passes before either program replays it.
#include "programs/recording_check.h"

#include <algorithm>
#include <cstdio>

#include "actors/rules.h"
#include "platform/text.h"
#include "screens/highscore_file.h"
#include "shell/recorded_run.h"
#include "stages/stage_catalogue.h"

namespace
{

// A recording of hours of play is a few megabytes.
constexpr uint64_t MAX_RECORDING = uint64_t(1) << 28;

// Takes 1 to 64 characters from '!' to '~'. Bytes above 127 fail whether char is signed or not: as
// negatives they are below the space, as positives above 126.
bool versionLike(const std::string& version)
{
    return !version.empty() && version.size() <= 64
        && std::all_of(version.begin(), version.end(), [](char c) { return c > ' ' && c < 127; });
}

// What in the header no run of the game could have written; empty when nothing.
std::string headerProblem(const RecordingHeader& header)
{
    if (!versionLike(header.programVersion))
        return "corrupt header: its program version is not one niblo writes";
    if (!(header.startClock >= 0 && header.startClock <= MAX_START_CLOCK))
        return "corrupt header: its start clock is not one the game reads";
    if (header.firstStage < 1 || header.firstStage > STAGE_COUNT)
        return "corrupt header: its first stage " + std::to_string(header.firstStage)
            + " is not a stage from 1 to " + std::to_string(STAGE_COUNT);
    if (!header.hasHighscore && !header.highscore.empty())
        return "corrupt header: it carries a highscore table where it says there was none";
    // The names must be known and strictly ascending, so a name given twice is refused as well as
    // one out of order.
    for (size_t i = 0; i < header.playerFiles.size(); ++i) {
        const std::string& name = header.playerFiles[i].name;
        bool known = std::any_of(CARRIED_PLAYER_FILES.begin(), CARRIED_PLAYER_FILES.end(),
            [&name](const char* carried) { return name == carried; });
        if (!known || (i > 0 && name <= header.playerFiles[i - 1].name))
            return "corrupt header: it carries a player's file '" + name + "' the game does not read";
    }
    return {};
}

// The events as the replay asks for them, read from the file a chunk at a time.
class RecordingFeed final : public EventFeed
{
public:
    explicit RecordingFeed(RecordingReader& reader)
        : reader_(reader)
    {
    }
    // False means the recording's end. The whole file was read without refusal before the replay,
    // so a refusal now means it has changed since; the throw ends the game's run, and runReplay
    // turns it into a DIFFERS verdict.
    bool next(Event& event) override
    {
        if (reader_.next(event))
            return true;
        if (!reader_.refusal().empty())
            throw ReplayStop { ReplayStop::Kind::DIFFERS,
                "the recording changed while it was replayed: " + reader_.refusal() };
        return false;
    }

private:
    RecordingReader& reader_;
};

// Returns at the first problem, leaving the members not yet reached null. The size and header are
// looked at before the data files are digested and all events read.
std::string check(CheckedRecording& checked, const std::string& file, const std::string& dataFolder)
{
    checked.input = std::make_unique<RecordingFileInput>(file);
    RecordingFileInput& input = *checked.input;
    if (!input.error().empty())
        return input.error();
    // The limit is 268435456 bytes, and a file of just that size still passes.
    if (input.size() > MAX_RECORDING)
        return std::to_string(input.size()) + " bytes, larger than the largest recording replayed ("
            + std::to_string(MAX_RECORDING) + " bytes)";
    // This reader serves the check alone and is used up by it; the header is copied out, as it
    // must outlast the reader.
    RecordingReader reader(input);
    if (!reader.refusal().empty())
        return reader.refusal();
    checked.header = reader.header();
    const RecordingHeader& header = checked.header;
    if (std::string problem = headerProblem(header); !problem.empty())
        return problem;
    if (header.rulesVersion != RULES_VERSION)
        return "made under rules version " + std::to_string(header.rulesVersion)
            + ", this game plays rules version " + std::to_string(RULES_VERSION);
    std::string folder = dataFolder.empty() ? "." : dataFolder;
    uint64_t digest = dataFolderDigest(folder, HIGHSCORE_FILE);
    if (digest != header.dataDigest)
        return "made with other data files (their digest " + hex64(header.dataDigest)
            + ", this data folder's " + hex64(digest) + ")";
    // The body is empty because reading is the check. next gives false both at the end and at a
    // damaged event, so the refusal is asked for afterwards.
    for (Event event; reader.next(event);) { }
    if (!reader.refusal().empty())
        return reader.refusal();
    checked.folders = std::make_unique<ReplayFolders>(folder, HIGHSCORE_FILE, header);
    if (!checked.folders->error().empty())
        return checked.folders->error();
    // The check left the input at its end, and the second reader has to begin with the header
    // again.
    if (!input.rewind())
        return "cannot read '" + file + "' again";
    checked.reader = std::make_unique<RecordingReader>(input);
    // The feed keeps a reference to the reader. Both are held by unique_ptr, so moving the
    // CheckedRecording leaves them at the same addresses.
    checked.events = std::make_unique<RecordingFeed>(*checked.reader);
    return {};
}

} // namespace

// A refused recording comes back too, so a caller must look at refusal before using events or
// folders, which may be null.
CheckedRecording checkRecording(const std::string& file, const std::string& dataFolder)
{
    CheckedRecording checked;
    checked.refusal = check(checked, file, dataFolder);
    return checked;
}
