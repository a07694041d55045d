// Recording the game's answers from outside as it runs, and handing them back.
#include "platform/input_recording.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/digest.h"

namespace
{

// A chunk reaches the disk with each fingerprint, about once a second, or
// sooner when a lot happened.
constexpr size_t CHUNK_BYTES = 16 * 1024;

// Folds the sign into the lowest bit so that small steps either way give small words: 0, -1, 1, -2
// become 0, 1, 2, 3.
uint64_t zigzag(int64_t v)
{
    return (uint64_t(v) << 1) ^ uint64_t(v >> 63);
}

// Undoes zigzag(): 3 has its low bit set, so 1 ^ -1 gives -2.
int64_t unzigzag(uint64_t v)
{
    return int64_t(v >> 1) ^ -int64_t(v & 1);
}

const char* kindName(EventKind kind)
{
    switch (kind) {
    case EventKind::RUN:
    case EventKind::POLL:
        return "a key poll";
    case EventKind::CLOCK:
        return "a clock read";
    case EventKind::FRAMES:
        return "a frame shown";
    case EventKind::PRINT:
        return "a fingerprint";
    case EventKind::CLICK:
        return "a pointer read";
    case EventKind::TYPED:
        return "a typed letter or pressed key read";
    case EventKind::END:
        break;
    }
    return "its end";
}

} // namespace

// Looks up what followed the last two polls. With keys polled as 1, 2, 1, 3 over and over, key 1
// alone would not settle the next one, but the pair (2, 1) gives 3 and (3, 1) gives 2.
int AnswerModel::predictedKey() const
{
    auto it = next_.find(previous_);
    return it == next_.end() ? -1 : it->second;
}

bool AnswerModel::lastAnswer(int scanCode) const
{
    auto it = last_.find(scanCode);
    return it != last_.end() && it->second;
}

// Recorder and replayer must both call this once for each poll, after asking for the prediction,
// or their models part and runs no longer decode.
void AnswerModel::note(int scanCode, bool answer)
{
    // Filed under the old pair, so this must come before previous_ moves on.
    next_[previous_] = scanCode;
    last_[scanCode] = answer;
    previous_ = { previous_.second, scanCode };
}

// Reads at 1000, 2000 and 3000 give steps of 1000 each and so the words 2000, 0, 0: a steady clock
// costs almost nothing. The call moves the model on, so each read must be coded just once and in
// order.
uint64_t AnswerModel::clockWord(int64_t micros)
{
    int64_t step = micros - micros_;
    uint64_t word = zigzag(step - step_);
    micros_ = micros;
    step_ = step;
    return word;
}

int64_t AnswerModel::clockOfWord(uint64_t word)
{
    // Wrapping arithmetic: a damaged word gives a wrong time, never an overflow.
    step_ = int64_t(uint64_t(step_) + uint64_t(unzigzag(word)));
    // Uses the step just updated: the words 2000, 0, 0 give back 1000, 2000, 3000.
    micros_ = int64_t(uint64_t(micros_) + uint64_t(step_));
    return micros_;
}

double recordedClock(double startSeconds, int64_t micros)
{
    return startSeconds + double(micros) / 1e6;
}

// Hashes the visible page and its colours separately, so a replay can tell which of them differs.
// Recorder and replayer share it, so a change here makes existing recordings fail to match.
Event fingerprintOf(const DisplayServices& shown)
{
    ShownColours colours = shown.shownColours();
    std::array<uint8_t, PALETTE_SIZE * 4> paletteBytes {};
    for (size_t i = 0; i < colours.size(); ++i)
        for (size_t k = 0; k < 4; ++k)
            paletteBytes[i * 4 + k] = uint8_t(colours[i] >> (8 * k));
    const Page& visible = shown.visiblePage();
    // Both rows are inclusive and cut to the screen. An empty band leaves top above bottom, and
    // the page is then hashed without a copy.
    int top = std::max(shown.localTop(), 0), bottom = std::min(shown.localBottom(), SCREEN_HEIGHT - 1);
    if (top > bottom)
        return Event { EventKind::PRINT, 0, digest64(visible), digest64(paletteBytes) };
    Page page = visible;
    // Rows of the local band are blanked in the copy, so whatever they show cannot make a replay
    // differ.
    std::fill(page.begin() + top * SCREEN_WIDTH, page.begin() + (bottom + 1) * SCREEN_WIDTH, uint8_t(0));
    return Event { EventKind::PRINT, 0, digest64(page), digest64(paletteBytes) };
}

InputRecorder::InputRecorder(std::FILE* file, const RecordingHeader& header)
    : file_(file)
    , start_(header.startClock)
{
    writeBytes(encodeHeader(header));
}

InputRecorder::~InputRecorder()
{
    // Without finish() the pending events are still saved but get no end mark, which a replay
    // reports as a recording that ends early.
    if (!finished_)
        writeChunk();
    // The recorder owns the file from construction on.
    std::fclose(file_);
}

bool InputRecorder::keyAnswer(int scanCode, bool backendAnswer)
{
    // Comes before the new event is added, here and in the other answers, so a kept copy ends just
    // before this answer.
    handOverKept();
    // The prediction has to be checked before note() changes it. An expected poll only lengthens
    // the current run; any other is written out as the code shifted left by one with the answer in
    // the low bit, so key 28 held down is 57.
    if (model_.expected(scanCode, backendAnswer))
        addToBatch(EventKind::RUN);
    else
        add(Event { EventKind::POLL, uint64_t(uint32_t(scanCode)) << 1 | (backendAnswer ? 1 : 0) });
    model_.note(scanCode, backendAnswer);
    return backendAnswer;
}

double InputRecorder::clockAnswer(double backendSeconds)
{
    handOverKept();
    double since = (backendSeconds - start_) * 1e6;
    // A time that is not finite or lies before the start counts as 0, which also keeps llround()
    // away from values it cannot convert.
    int64_t micros = std::isfinite(since) && since > 0 ? int64_t(std::llround(since)) : 0;
    // The clock never runs back, even if the backend's did by a rounding.
    micros = std::max(micros, model_.micros());
    add(Event { EventKind::CLOCK, model_.clockWord(micros) });
    // The game gets the rounded time, not the backend's own, so that it runs on the same numbers
    // now as in a replay.
    return recordedClock(start_, micros);
}

bool InputRecorder::clickAnswer(bool backendClicked, int& x, int& y)
{
    handOverKept();
    // 0 means no click, so points are numbered from 1: x 10, y 2 gives 1 + 2 * 320 + 10 = 651, and
    // the last point gives 64000. The point must lie inside the picture, or the replay refuses it.
    add(Event { EventKind::CLICK, backendClicked ? 1 + uint64_t(y) * SCREEN_WIDTH + uint64_t(x) : 0 });
    return backendClicked;
}

char InputRecorder::letterAnswer(char backendLetter)
{
    handOverKept();
    add(Event { EventKind::TYPED, uint8_t(backendLetter) });
    return backendLetter;
}

int InputRecorder::pressAnswer(int backendInput)
{
    handOverKept();
    // Out of range is no press at all, as the replay would read it.
    if (backendInput <= 0 || backendInput >= PRESSED_INPUTS)
        backendInput = 0;
    // Presses share the TYPED kind with letters and are told apart by the TYPED_INPUT offset; no
    // press stays a plain 0.
    add(Event { EventKind::TYPED, backendInput == 0 ? 0 : TYPED_INPUT + uint64_t(backendInput) });
    return backendInput;
}

void InputRecorder::frameShown(const DisplayServices& shown)
{
    handOverKept();
    addToBatch(EventKind::FRAMES);
    if (++frames_ % FINGERPRINT_FRAMES != 0)
        return;
    // add() closes the run of frames first, so a run never reaches past a fingerprint. The
    // replayer checks for this.
    add(fingerprintOf(shown));
    writeChunk();
}

void InputRecorder::finish(const DisplayServices& shown)
{
    handOverKept();
    Event end = fingerprintOf(shown);
    // The end mark is a fingerprint of the last picture that also carries the frame count, for
    // verdictAtEnd() to compare.
    end.kind = EventKind::END;
    end.value = uint64_t(frames_);
    add(end);
    writeChunk();
    finished_ = true;
}

void InputRecorder::keepAtNextAnswer(
    const DisplayServices& shown, std::function<void(std::vector<uint8_t>)> kept)
{
    // Only the pointer is kept, so the display must live until the next answer. Several requests
    // may wait together, and the latest display serves them all.
    keptShown_ = &shown;
    kept_.push_back(std::move(kept));
}

void InputRecorder::handOverKept()
{
    if (kept_.empty())
        return;
    std::vector<uint8_t> bytes = soFar(*keptShown_);
    std::vector<std::function<void(std::vector<uint8_t>)>> waiting;
    // The list is emptied before the calls, so a callback that asks for another copy queues it for
    // the next answer instead of changing the list being walked.
    waiting.swap(kept_);
    for (auto& kept : waiting)
        kept(bytes);
}

// What a replay reads up to here, the stream itself left as it is.
std::vector<uint8_t> InputRecorder::soFar(const DisplayServices& shown) const
{
    std::vector<uint8_t> events = events_;
    // The open run exists only as a count, so it is written into the copy; closing it for real
    // would alter the stream.
    if (batchCount_ > 0)
        writeEvent(events, Event { batchKind_, batchCount_ });
    Event end = fingerprintOf(shown);
    end.kind = EventKind::END;
    end.value = uint64_t(frames_);
    writeEvent(events, end);
    // Bytes already written come first, then the unwritten events and the end mark as one last
    // chunk.
    std::vector<uint8_t> bytes = written_;
    std::vector<uint8_t> chunk = encodeChunk(events);
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    return bytes;
}

void InputRecorder::add(const Event& event)
{
    // A pending run happened before this event and must precede it in the stream.
    closeBatch();
    writeEvent(events_, event);
    if (events_.size() >= CHUNK_BYTES)
        writeChunk();
}

void InputRecorder::addToBatch(EventKind kind)
{
    // Only one run is open at a time: three expected polls and then a frame write RUN 3 and start
    // FRAMES at 1.
    if (batchCount_ > 0 && batchKind_ != kind)
        closeBatch();
    batchKind_ = kind;
    ++batchCount_;
}

void InputRecorder::closeBatch()
{
    if (batchCount_ == 0)
        return;
    writeEvent(events_, Event { batchKind_, batchCount_ });
    batchCount_ = 0;
}

void InputRecorder::writeChunk()
{
    closeBatch();
    if (events_.empty())
        return;
    writeBytes(encodeChunk(events_));
    events_.clear();
}

void InputRecorder::writeBytes(const std::vector<uint8_t>& bytes)
{
    // Done before the failure check, so kept copies stay whole even when the disk no longer takes
    // anything.
    written_.insert(written_.end(), bytes.begin(), bytes.end());
    // After one failed write nothing more goes to the file, so no later chunk can follow a gap.
    if (failed_)
        return;
    failed_ = std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() || std::fflush(file_) != 0;
}

// Holds references to the feed and the display, so both must outlive the replayer.
InputReplayer::InputReplayer(EventFeed& events, double startClock, const DisplayServices& shown)
    : events_(events)
    , start_(startClock)
    , shown_(shown)
{
}

bool InputReplayer::keyAnswer(int scanCode, bool)
{
    std::string asked = "key " + std::to_string(scanCode) + " was polled";
    // Entered when no run is open. A POLL answers at once, while a RUN sets the count and leaves
    // the loop; take() refuses empty runs, so the count is then above 0.
    while (runLeft_ == 0) {
        Event event = take(asked);
        if (event.kind == EventKind::POLL) {
            int recorded = int(uint32_t(event.value >> 1));
            if (recorded != scanCode)
                differ(asked + " where the recording polled key " + std::to_string(recorded));
            bool answer = (event.value & 1) != 0;
            model_.note(scanCode, answer);
            return answer;
        }
        if (event.kind != EventKind::RUN)
            differ(asked + " where the recording has " + kindName(event.kind));
        runLeft_ = event.value;
    }
    // A run stores no key codes, so the model, fed the same polls as the recorder's, has to name
    // the key that was due.
    int expected = model_.predictedKey();
    if (expected != scanCode)
        differ(asked + " where the recording polled key " + std::to_string(expected));
    --runLeft_;
    bool answer = model_.lastAnswer(scanCode);
    model_.note(scanCode, answer);
    return answer;
}

double InputReplayer::clockAnswer(double)
{
    // Polls still left in the run come before any clock read, so asking now is out of order.
    if (runLeft_ > 0)
        differ("the clock was read where the recording polled a key");
    Event event = take("the clock was read");
    if (event.kind != EventKind::CLOCK)
        differ(std::string("the clock was read where the recording has ") + kindName(event.kind));
    return recordedClock(start_, model_.clockOfWord(event.value));
}

bool InputReplayer::clickAnswer(bool, int& x, int& y)
{
    Event event = takeAnswer(EventKind::CLICK, "the pointer was read");
    if (event.value == 0)
        return false;
    // Checked before decoding, so the point is always inside the picture: 651 gives 650 % 320 = 10
    // and 650 / 320 = 2.
    if (event.value > uint64_t(PAGE_SIZE))
        differ("the recording has a click outside the picture");
    x = int((event.value - 1) % SCREEN_WIDTH);
    y = int((event.value - 1) / SCREEN_WIDTH);
    return true;
}

char InputReplayer::letterAnswer(char)
{
    Event event = takeAnswer(EventKind::TYPED, "a typed letter was read");
    if (event.value > 127)
        differ("the recording has a letter out of range");
    return char(event.value);
}

int InputReplayer::pressAnswer(int)
{
    Event event = takeAnswer(EventKind::TYPED, "a key pressed for a game key was read");
    if (event.value == 0)
        return 0;
    // TYPED_INPUT itself is refused as well, since the recorder writes no press as 0. A letter's
    // event falls below it and is caught here too.
    if (event.value <= TYPED_INPUT || event.value >= TYPED_INPUT + uint64_t(PRESSED_INPUTS))
        differ("the recording has a pressed key out of range");
    return int(event.value - TYPED_INPUT);
}

// The next event, which must answer what was asked, not a key poll or anything else.
Event InputReplayer::takeAnswer(EventKind kind, const std::string& asked)
{
    if (runLeft_ > 0)
        differ(asked + " where the recording polled a key");
    Event event = take(asked);
    if (event.kind != kind)
        differ(asked + " where the recording has " + kindName(event.kind));
    return event;
}

void InputReplayer::frameShown(const DisplayServices& shown)
{
    std::string asked = "a frame was shown";
    if (runLeft_ > 0)
        differ(asked + " where the recording polled a key");
    while (framesLeft_ == 0) {
        Event event = take(asked);
        if (event.kind != EventKind::FRAMES)
            differ(asked + " where the recording has " + kindName(event.kind));
        framesLeft_ = event.value;
    }
    --framesLeft_;
    if (++frames_ % FINGERPRINT_FRAMES != 0)
        return;
    // The recorder writes the fingerprint right after the frame that completes the interval, so it
    // must be the very next event.
    Event recorded = take("a fingerprint was due");
    if (recorded.kind != EventKind::PRINT || framesLeft_ != 0)
        differ("a fingerprint was due where the recording has " + std::string(kindName(recorded.kind)));
    Event seen = fingerprintOf(shown);
    if (seen.page != recorded.page)
        differ("the picture shown is not the recorded one");
    if (seen.palette != recorded.palette)
        differ("the colours shown are not the recorded ones");
    ++fingerprints_;
}

ReplayStop InputReplayer::gameEnded()
{
    // Peeks rather than takes, because take() throws on the end mark and here the verdict is
    // returned.
    const Event* following = peek();
    if (runLeft_ > 0 || framesLeft_ > 0 || (following && following->kind != EventKind::END))
        return { ReplayStop::Kind::DIFFERS,
            "replay differs at frame " + std::to_string(frames_)
                + ": the game ended, the recording goes on" };
    if (!following)
        return { ReplayStop::Kind::ENDS_EARLY,
            "recording ends at frame " + std::to_string(frames_)
                + " without its end mark, where the game ended: " + summary() };
    return verdictAtEnd(*following);
}

// The recorded program ended here, by itself or closed from outside: the replay
// must have shown as many frames and be showing the same picture.
ReplayStop InputReplayer::verdictAtEnd(const Event& end) const
{
    std::string at = "replay differs at frame " + std::to_string(frames_) + ": ";
    // The count is compared first, as a picture from another frame would say little.
    if (end.value != uint64_t(frames_))
        return { ReplayStop::Kind::DIFFERS,
            at + "the recording ended at frame " + std::to_string(end.value) };
    Event seen = fingerprintOf(shown_);
    if (seen.page != end.page || seen.palette != end.palette)
        return { ReplayStop::Kind::DIFFERS, at + "the last picture is not the recorded one" };
    // The end mark's own fingerprint has just matched, hence the one added.
    return { ReplayStop::Kind::MATCHED,
        "replay matched: " + std::to_string(frames_) + " frames, " + std::to_string(fingerprints_ + 1)
            + " fingerprints" };
}

// The next event without taking it; null after the last.
const Event* InputReplayer::peek()
{
    if (!peeked_) {
        Event event;
        // Once the feed has run out nothing is stored, so each further peek asks it again, and it
        // must keep returning false.
        if (events_.next(event))
            peeked_ = event;
    }
    return peeked_ ? &*peeked_ : nullptr;
}

Event InputReplayer::take(const std::string& asked)
{
    if (!peek())
        throw ReplayStop { ReplayStop::Kind::ENDS_EARLY,
            "recording ends at frame " + std::to_string(frames_) + " before the program's end (" + asked
                + " after it); it matched up to there: " + summary() };
    Event event = *peeked_;
    peeked_.reset();
    // The recording stopped while the game still asks for more, as when the program was closed
    // from outside. The verdict, a match included, is thrown to stop the game.
    if (event.kind == EventKind::END)
        throw verdictAtEnd(event);
    // An empty run would otherwise pass as progress while answering nothing.
    if ((event.kind == EventKind::RUN || event.kind == EventKind::FRAMES) && event.value == 0)
        differ("the recording has an empty run (a corrupt record)");
    return event;
}

void InputReplayer::differ(const std::string& what) const
{
    throw ReplayStop { ReplayStop::Kind::DIFFERS,
        "replay differs at frame " + std::to_string(frames_) + ": " + what };
}

std::string InputReplayer::summary() const
{
    return std::to_string(frames_) + " frames, " + std::to_string(fingerprints_) + " fingerprints";
}
