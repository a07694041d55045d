// The words the effect and music sources share: numbers, notes, waves, timbres.
#include "sound_words.h"

#include <array>
#include <cctype>
#include <cmath>
#include <sstream>
#include <string_view>

#include "palette_source.h"

namespace
{

// The longest time any envelope part or slide may take, in seconds.
constexpr double LONGEST = 10;

struct WaveName {
    std::string_view name;
    Wave wave;
};

// The spellings parseWave accepts. A new wave also needs the array's size raised and its name
// added to the error text in readChannel.
constexpr std::array<WaveName, 8> WAVES = { {
    { "square", Wave::Square },
    { "triangle", Wave::Triangle },
    { "saw", Wave::Saw },
    { "sine", Wave::Sine },
    { "noise", Wave::Noise },
    { "pluck", Wave::Pluck },
    { "bell", Wave::Bell },
    { "drums", Wave::Drums },
} };

} // namespace

// Blank and comment lines are dropped but still counted, so error messages give the line's true
// place in the file, and each returned line has at least one word.
std::vector<SourceLine> sourceLines(const std::string& text)
{
    std::vector<SourceLine> lines;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        for (size_t k = 0; k < line.size(); ++k)
            if (line[k] == '#' && (k == 0 || std::isspace(uint8_t(line[k - 1])))) {
                line.resize(k); // a sharp inside a note ("F#5") is no comment
                break;
            }
        std::istringstream words(line);
        SourceLine source { number, {} };
        std::string word;
        while (words >> word)
            source.words.push_back(word);
        if (!source.words.empty())
            lines.push_back(std::move(source));
    }
    return lines;
}

// Does not move the cursor. The result is a reference, so the word for a finished line must be
// static to outlive the call.
const std::string& WordCursor::peek() const
{
    static const std::string NOTHING; // what a finished line shows
    return done() ? NOTHING : line_.words[at_];
}

const std::string& WordCursor::word(const char* what)
{
    if (done())
        fail(std::string("missing ") + what);
    return line_.words[at_++];
}

// The whole word must be used up: for "12abc" std::stod stops after 2 of 5 characters, so it is
// refused. Since std::stod also reads "inf" and "nan", finiteness is tested separately. Both
// bounds are allowed values.
double WordCursor::number(const char* what, double low, double high)
{
    const std::string& text = word(what);
    double value = 0;
    size_t used = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || !std::isfinite(value))
        fail(std::string(what) + ": '" + text + "' is not a number");
    if (value < low || value > high) {
        std::ostringstream range;
        range << what << ": " << text << " is outside " << low << " to " << high;
        fail(range.str());
    }
    return value;
}

// Reads through number, so "4.0" passes as 4 while "4.5" fails. The word is already consumed by
// then, hence at_ - 1 in the message.
int WordCursor::integer(const char* what, int low, int high)
{
    double value = number(what, low, high);
    if (value != std::floor(value))
        fail(std::string(what) + ": " + line_.words[at_ - 1] + " is not a whole number");
    return int(value);
}

// Always throws. Callers count on not coming back, for example when they dereference an optional
// right after the test for it.
void WordCursor::fail(const std::string& message) const
{
    throw BuildError { file_ + " line " + std::to_string(line_.number) + ": " + message };
}

// Steps over the key before its values are read, and steps back if the key is unknown, so the
// caller can try it as one of its own. A known key with a missing or bad value throws instead of
// returning false.
bool WordCursor::timbreKey(Timbre& t)
{
    const std::string key = peek();
    ++at_;
    if (key == "duty") {
        t.duty = number("duty", 0.05, 0.95);
    } else if (key == "env") {
        t.envelope.attack = number("attack", 0, LONGEST);
        t.envelope.decay = number("decay", 0, LONGEST);
        t.envelope.sustain = number("sustain", 0, 1);
        t.envelope.release = number("release", 0, LONGEST);
    } else if (key == "vibrato") {
        t.vibratoRate = number("vibrato rate", 0, 40);
        t.vibratoDepth = number("vibrato depth", 0, 12);
        t.vibratoDelay = number("vibrato delay", 0, LONGEST);
    } else if (key == "lowpass") {
        // Half the sample rate is the highest frequency the samples can carry.
        t.lowpass = number("lowpass", 20, SAMPLE_RATE / 2);
    } else if (key == "sweep") {
        t.sweep = number("sweep", 0, SAMPLE_RATE / 2);
        t.sweepTime = number("sweep time", 0.001, LONGEST);
    } else if (key == "detune") {
        t.detune = number("detune", -100, 100);
    } else if (key == "slide") {
        t.slide = number("slide", -48, 48);
        t.slideTime = number("slide time", 0.001, LONGEST);
    } else if (key == "fm") {
        t.fmRatio = number("fm ratio", 0.1, 16);
        t.fmIndex = number("fm index", 0, 20);
        t.fmDecay = number("fm decay", 0.001, LONGEST);
    } else if (key == "gain") {
        t.gain = number("gain", 0, 4);
    } else if (key == "octave") {
        // Octave and transpose add up instead of replacing: "octave -1 transpose 7" moves the
        // timbre by -12 + 7 = -5 semitones.
        t.transpose += 12 * integer("octave", -4, 4);
    } else if (key == "transpose") {
        t.transpose += integer("transpose", -48, 48);
    } else {
        --at_;
        return false;
    }
    return true;
}

// Numbers notes in semitones as MIDI does, with C-1 as 0: A4 is 9 + 12 * 5 = 69 and F#5 is 5 + 1 +
// 12 * 6 = 78. The output is written only on success.
bool parseNote(const std::string& word, double& note)
{
    static constexpr std::array<int, 7> SEMITONE = { 9, 11, 0, 2, 4, 5, 7 }; // A B C D E F G
    if (word.size() < 2 || word[0] < 'A' || word[0] > 'G')
        return false;
    int value = SEMITONE[size_t(word[0] - 'A')];
    size_t at = 1;
    // The flat is a small 'b', so it cannot be confused with the note B: "Bb3" gives 11 - 1 + 48 =
    // 58. "C#" alone leaves an empty octave and is refused.
    if (word[at] == '#' || word[at] == 'b')
        value += word[at++] == '#' ? 1 : -1;
    std::string_view octave = std::string_view(word).substr(at);
    if (octave == "-1")
        note = value;
    else if (octave.size() == 1 && octave[0] >= '0' && octave[0] <= '9')
        note = value + 12 * (octave[0] - '0' + 1);
    else
        return false;
    return true;
}

// Matches the exact lower-case spelling and leaves the wave untouched when nothing matches.
bool parseWave(const std::string& word, Wave& wave)
{
    for (const WaveName& known : WAVES)
        if (known.name == word) {
            wave = known.wave;
            return true;
        }
    return false;
}
