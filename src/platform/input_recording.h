#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display_services.h"
#include "platform/recording_format.h"

// What the recorder and the replayer both know of the answers so far, so that
// the expected ones are written short: each key's last answer and the key that
// followed the last two keys last time (a frame polls the same keys in the same
// order, some twice), and the clock's last step.
class AnswerModel
{
public:
    // The key expected after the last one polled; -1 before any.
    int predictedKey() const;
    bool lastAnswer(int scanCode) const;
    bool expected(int scanCode, bool answer) const
    {
        return scanCode == predictedKey() && answer == lastAnswer(scanCode);
    }
    void note(int scanCode, bool answer);
    // Microseconds since the first read, as a change of the last step, and back.
    uint64_t clockWord(int64_t micros);
    int64_t clockOfWord(uint64_t word);
    int64_t micros() const { return micros_; }

private:
    std::map<std::pair<int, int>, int> next_;
    std::map<int, bool> last_;
    std::pair<int, int> previous_ { -1, -1 };
    int64_t micros_ = 0;
    int64_t step_ = 0;
};

// The clock as the game sees it in a recorded or replayed run: whole
// microseconds from the start, so a replay hands it the very same numbers.
double recordedClock(double startSeconds, int64_t micros);

// Writes every answer the game gets into a recording as it runs.
class InputRecorder final : public InputTap
{
public:
    // Takes the open file and writes the header at once.
    InputRecorder(std::FILE* file, const RecordingHeader& header);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool keyAnswer(int scanCode, bool backendAnswer) override;
    double clockAnswer(double backendSeconds) override;
    bool clickAnswer(bool backendClicked, int& x, int& y) override;
    char letterAnswer(char backendLetter) override;
    int pressAnswer(int backendInput) override;
    void frameShown(const DisplayServices& shown) override;
    // The program ends here: the end mark, and everything to the disk.
    void finish(const DisplayServices& shown);
    // The run so far as a whole recording, handed to `kept` at the next answer
    // asked (or at the end), with an end mark there: where its replay stops, on
    // the picture shown then.
    void keepAtNextAnswer(const DisplayServices& shown, std::function<void(std::vector<uint8_t>)> kept);
    bool failed() const { return failed_; }
    int64_t frames() const { return frames_; }

private:
    void add(const Event& event);
    void addToBatch(EventKind kind);
    void closeBatch();
    void writeChunk();
    void writeBytes(const std::vector<uint8_t>& bytes);
    void handOverKept();
    std::vector<uint8_t> soFar(const DisplayServices& shown) const;

    std::FILE* file_;
    std::vector<uint8_t> written_; // every byte written, for the copies kept
    std::vector<std::function<void(std::vector<uint8_t>)>> kept_;
    const DisplayServices* keptShown_ = nullptr;
    double start_;
    AnswerModel model_;
    EventKind batchKind_ = EventKind::RUN;
    uint64_t batchCount_ = 0;
    std::vector<uint8_t> events_;
    int64_t frames_ = 0;
    bool failed_ = false;
    bool finished_ = false;
};

// How a replay stopped.
struct ReplayStop {
    enum class Kind { MATCHED, ENDS_EARLY, DIFFERS } kind = Kind::DIFFERS;
    std::string message;
};

// Where a replay's events come from, one at a time, so that a long recording
// need not be held whole.
class EventFeed
{
public:
    virtual ~EventFeed() = default;
    // The next event; false after the last.
    virtual bool next(Event& event) = 0;
};

// Answers the game from a recording, and stops it (throws ReplayStop) at the
// first answer asked out of order, the first fingerprint that differs, or the
// recording's end.
class InputReplayer final : public InputTap
{
public:
    InputReplayer(EventFeed& events, double startClock, const DisplayServices& shown);

    bool keyAnswer(int scanCode, bool backendAnswer) override;
    double clockAnswer(double backendSeconds) override;
    bool clickAnswer(bool backendClicked, int& x, int& y) override;
    char letterAnswer(char backendLetter) override;
    int pressAnswer(int backendInput) override;
    void frameShown(const DisplayServices& shown) override;
    // The verdict when the game ended by itself.
    ReplayStop gameEnded();
    int64_t frames() const { return frames_; }

private:
    const Event* peek();
    Event take(const std::string& asked);
    Event takeAnswer(EventKind kind, const std::string& asked);
    [[noreturn]] void differ(const std::string& what) const;
    ReplayStop verdictAtEnd(const Event& end) const;
    std::string summary() const;

    EventFeed& events_;
    std::optional<Event> peeked_;
    double start_;
    const DisplayServices& shown_;
    AnswerModel model_;
    uint64_t runLeft_ = 0;
    uint64_t framesLeft_ = 0;
    int64_t frames_ = 0;
    int64_t fingerprints_ = 0;
};

// The fingerprints of the shown page and of its colours, as the trace gives them.
Event fingerprintOf(const DisplayServices& shown);
