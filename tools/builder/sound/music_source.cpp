// A piece's source read into channels, patterns, sections and their order.
#include "music_source.h"

#include <algorithm>
#include <optional>

#include "drums.h"
#include "palette_source.h"
#include "sound_words.h"

namespace
{

// The error texts in readChannel, readRow and checkSong spell these three limits out in words, so
// a number changed here has to be changed there too.
constexpr size_t MOST_CHANNELS = 16;
constexpr size_t MOST_CELLS = 4096; // in one pattern
constexpr double LONGEST_PIECE = 600; // seconds
// Velocities of a step marked '!' or '~'; an unmarked hit keeps the Cell default of 1.
constexpr double ACCENT = 1.3, SOFT = 0.55;

// Gives an index rather than a pointer because the song's lists still grow while the source is
// read, and an index stays good when a vector moves its elements.
template <typename Named>
std::optional<size_t> indexNamed(const std::vector<Named>& list, const std::string& name)
{
    for (size_t k = 0; k < list.size(); ++k)
        if (list[k].name == name)
            return k;
    return std::nullopt;
}

// The new channel is not in the song yet: parseSong adds it after this returns, so the name is
// compared with earlier channels only, and a count already at the limit refuses the seventeenth.
Channel readChannel(WordCursor& line, const Song& song)
{
    Channel channel { line.word("channel name"), {}, 0, 0, 0, 0 };
    if (indexNamed(song.channels, channel.name))
        line.fail("channel '" + channel.name + "' named twice");
    if (song.channels.size() == MOST_CHANNELS)
        line.fail("more than 16 channels");
    if (!parseWave(line.word("wave"), channel.timbre.wave))
        line.fail("a channel's wave is square, triangle, saw, sine, noise, pluck, bell or drums");
    while (!line.done()) {
        // When the key is not a timbre key, the cursor is left on it, so the word read next is
        // that same key.
        if (line.timbreKey(channel.timbre))
            continue;
        const std::string key = line.word("key");
        if (key == "pan") {
            channel.pan = line.number("pan", -1, 1);
        } else if (key == "echo") {
            // The three echo values come in this fixed order. Steps start at 1 because 0 in the
            // Channel means no echo.
            channel.echoSteps = line.integer("echo steps", 1, 64);
            channel.echoFeedback = line.number("echo feedback", 0, 0.9);
            channel.echoMix = line.number("echo mix", 0, 1);
        } else {
            line.fail("unknown key '" + key + "'");
        }
    }
    return channel;
}

// One step word: ".", "-", or notes (drum letters) joined by '+', maybe ending in
// '!' (accent) or '~' (soft).
Cell readCell(std::string word, bool drums, WordCursor& line)
{
    Cell cell;
    if (word == ".")
        return cell;
    if (word == "-") {
        cell.kind = Cell::Kind::Hold;
        return cell;
    }
    cell.kind = Cell::Kind::Hit;
    // One mark is taken off the end and holds for the whole step: "C4+E4!" hits both notes at 1.3.
    // A second mark stays in the last part and makes it unreadable as a note.
    if (word.back() == '!' || word.back() == '~') {
        cell.velocity = word.back() == '!' ? ACCENT : SOFT;
        word.pop_back();
    }
    size_t from = 0;
    // The loop also runs with from equal to the size, so a trailing '+' yields an empty part and
    // is refused. "C4+E4" gives "C4" (from 0, plus 2), then "E4" (from 3, plus 5), and ends at
    // from 6.
    while (from <= word.size()) {
        size_t plus = std::min(word.find('+', from), word.size());
        std::string part = word.substr(from, plus - from);
        double note = 0;
        if (drums && part.size() == 1 && isDrum(part[0]))
            cell.drums += part;
        else if (!drums && parseNote(part, note))
            cell.notes.push_back(note);
        else
            line.fail("'" + word + "' is not a step"
                + (drums ? " (drums: k s h o t m c)" : " (notes: C4, F#5, Bb3; '.' rest, '-' hold)"));
        from = plus + 1;
    }
    return cell;
}

// Appends to the newest pattern, so a pattern may run over several source lines. A '|' is skipped
// without checking where it stands; whole bars are counted in checkSong.
void readRow(WordCursor& line, Song& song)
{
    Pattern& pattern = song.patterns.back();
    bool drums = song.channels[pattern.channel].timbre.wave == Wave::Drums;
    while (!line.done()) {
        const std::string& word = line.word("step");
        if (word == "|")
            continue;
        // Tested before anything is added, and for the whole stretched word: at stretch 4, a
        // pattern of 4092 cells takes one more word and then is full.
        if (pattern.cells.size() + size_t(pattern.stretch) > MOST_CELLS)
            line.fail("a pattern of more than 4096 steps");
        Cell cell = readCell(word, drums, line);
        // Looking one cell back is enough: since no hold may directly follow a rest, a run of
        // holds leads back to a hit or to the pattern's start. A hold as the very first cell
        // passes.
        if (cell.kind == Cell::Kind::Hold && !pattern.cells.empty()
            && pattern.cells.back().kind == Cell::Kind::Rest)
            line.fail("'-' after a rest holds nothing");
        pattern.cells.push_back(cell);
        // A word of a stretched pattern lasts several steps: a hit holds through them.
        Cell rest;
        // At stretch 4, "C4" becomes a hit and three holds, while "." becomes four rests, which
        // keeps the rule that no hold follows a rest.
        rest.kind = cell.kind == Cell::Kind::Rest ? Cell::Kind::Rest : Cell::Kind::Hold;
        pattern.cells.insert(pattern.cells.end(), size_t(pattern.stretch - 1), rest);
    }
}

// Cuts the word at its last sign: "bass-12" is pattern "bass" moved by -12. This works because
// parseSong refuses pattern names containing a sign.
Part readPart(const std::string& word, const Song& song, WordCursor& line)
{
    size_t sign = word.find_last_of("+-");
    std::string name = sign == std::string::npos ? word : word.substr(0, sign);
    Part part;
    if (sign != std::string::npos) {
        std::string digits = word.substr(sign + 1);
        // With one or two digits and nothing else, std::stoi can neither throw nor overflow; the
        // shift stays within -99 to 99. A bare "bass+" fails here.
        if (digits.empty() || digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), ::isdigit))
            line.fail("'" + word + "': a pattern moves by PATTERN+N or PATTERN-N semitones");
        part.transpose = (word[sign] == '-' ? -1 : 1) * std::stoi(digits);
    }
    std::optional<size_t> pattern = indexNamed(song.patterns, name);
    if (!pattern)
        line.fail("no pattern named '" + name + "'");
    part.pattern = *pattern;
    return part;
}

// Patterns are looked up at once, so they must stand above the section that uses them. The section
// becomes as long as its longest pattern.
Section readSection(WordCursor& line, const Song& song)
{
    Section section { line.word("section name"), {}, 0 };
    if (indexNamed(song.sections, section.name))
        line.fail("section '" + section.name + "' named twice");
    // One flag a channel, since a channel can play only one pattern at a time within a section.
    std::vector<bool> used(song.channels.size());
    while (!line.done()) {
        Part part = readPart(line.word("pattern"), song, line);
        const Pattern& pattern = song.patterns[part.pattern];
        if (used[pattern.channel])
            line.fail("two patterns for channel '" + song.channels[pattern.channel].name + "'");
        used[pattern.channel] = true;
        section.steps = std::max(section.steps, pattern.cells.size());
        section.parts.push_back(part);
    }
    if (section.parts.empty())
        line.fail("a section plays at least one pattern");
    // Needs a second pass, because the length is known only after the last part. Patterns of 16,
    // 32 and 64 steps fit together; 48 beside 64 leaves 16 over and fails. The divisor is never
    // zero: parseSong refuses an empty pattern before it reads a section line.
    for (const Part& part : section.parts)
        if (section.steps % song.patterns[part.pattern].cells.size() != 0)
            line.fail(
                "pattern '" + song.patterns[part.pattern].name + "' does not repeat evenly in the section");
    return section;
}

} // namespace

// A section counts as often as the order names it: A A B with 64 and 32 steps makes 160.
size_t Song::totalSteps() const
{
    size_t steps = 0;
    for (size_t section : order)
        steps += sections[section].steps;
    return steps;
}

namespace
{

// Expects the key itself to be read already. A setting given twice keeps its last value, except
// for the order, which grows.
void readSetting(const std::string& key, WordCursor& line, Song& song)
{
    if (key == "tempo") {
        song.tempo = line.number("tempo", 30, 300);
    } else if (key == "bar") {
        song.beatsPerBar = line.integer("beats in a bar", 1, 16);
        song.stepsPerBeat = line.integer("steps in a beat", 1, 8);
    } else if (key == "swing") {
        song.swing = line.number("swing", 0, 0.5);
    } else if (key == "loop" || key == "once") {
        song.loop = key == "loop";
    } else if (key == "order") {
        // Several order lines join into one long order. Each name must belong to a section defined
        // above.
        while (!line.done()) {
            const std::string& name = line.word("section");
            std::optional<size_t> section = indexNamed(song.sections, name);
            if (!section)
                line.fail("no section named '" + name + "'");
            song.order.push_back(*section);
        }
    }
}

// Every pattern a whole number of bars, something in the order, not too long.
void checkSong(const Song& song, const std::string& file)
{
    // Checked once the whole source is read, as a 'bar' line may come after the patterns it
    // governs. Both factors are at least 1, so the remainder below is defined; with 4 beats of 4
    // steps, a pattern of 40 leaves 8 over and is refused.
    size_t bar = size_t(song.beatsPerBar * song.stepsPerBeat);
    for (const Pattern& pattern : song.patterns)
        if (pattern.cells.size() % bar != 0)
            throw BuildError { file + ": pattern '" + pattern.name + "' has "
                + std::to_string(pattern.cells.size()) + " steps, not whole bars of " + std::to_string(bar) };
    if (song.order.empty())
        throw BuildError { file + ": no 'order' line, or an empty one" };
    // At tempo 120 with 4 steps in a beat, a step lasts 0.125 s, so 4800 steps just pass.
    if (double(song.totalSteps()) * song.stepSeconds() > LONGEST_PIECE)
        throw BuildError { file + ": longer than ten minutes" };
}

} // namespace

// Chooses a reader by each line's first word; any other line is steps for the open pattern. Names
// resolve as they are met, so the source must run channels, patterns, sections, order. Every
// problem ends in a BuildError, so a returned song has passed all checks.
Song parseSong(const std::string& text, const std::string& file)
{
    static const std::vector<std::string> SETTINGS = { "tempo", "bar", "swing", "loop", "once", "order" };
    Song song;
    // While this is set, the patterns list is not empty and its last entry is the one being
    // filled, which is what makes back() valid in closePattern and readRow.
    bool inPattern = false;
    auto closePattern = [&](WordCursor& line) {
        if (inPattern && song.patterns.back().cells.empty())
            line.fail("pattern '" + song.patterns.back().name + "' has no step");
        inPattern = false;
    };
    for (const SourceLine& source : sourceLines(text)) {
        WordCursor line(source, file);
        // Only peeked at, because in a row of steps the first word is already a step that readRow
        // must get.
        const std::string key = line.peek();
        bool setting = std::find(SETTINGS.begin(), SETTINGS.end(), key) != SETTINGS.end();
        if (!setting && key != "channel" && key != "pattern" && key != "section") {
            if (!inPattern)
                line.fail("unknown word '" + key + "' (a pattern's steps follow a 'pattern' line)");
            readRow(line, song);
            continue;
        }
        // Has to come before the line is handled, so that a section never sees a pattern without
        // steps. The error carries the number of the line that closed the pattern.
        closePattern(line);
        line.word("keyword");
        if (setting) {
            readSetting(key, line, song);
        } else if (key == "channel") {
            song.channels.push_back(readChannel(line, song));
        } else if (key == "section") {
            song.sections.push_back(readSection(line, song));
        } else {
            Pattern pattern { line.word("pattern name"), 0, {}, 1 };
            // A sign in the name would be taken for a shift: readPart would read "bass-2" as
            // "bass" two semitones down.
            if (pattern.name.find_first_of("+-") != std::string::npos
                || indexNamed(song.patterns, pattern.name))
                line.fail("pattern '" + pattern.name + "': named twice, or with '+' or '-' in its name");
            const std::string& name = line.word("channel");
            std::optional<size_t> channel = indexNamed(song.channels, name);
            if (!channel)
                line.fail("no channel named '" + name + "' before this line");
            pattern.channel = *channel;
            if (!line.done())
                pattern.stretch = line.integer("steps a word", 1, 64);
            song.patterns.push_back(pattern);
            inPattern = true;
        }
        // Catches words left over after a complete line, such as a second number behind the tempo.
        if (!line.done())
            line.fail("unexpected '" + line.peek() + "'");
    }
    // The last pattern has no later keyword line to close it, and no cursor is left to report
    // with.
    if (inPattern && song.patterns.back().cells.empty())
        throw BuildError { file + ": pattern '" + song.patterns.back().name + "' has no step" };
    checkSong(song, file);
    return song;
}
