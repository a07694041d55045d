// The highscore file: its scramble, reading and writing.
#include "screens/highscore_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/binary_io.h"
#include "screens/highscore_key.h"
#include "screens/text_fields.h"

namespace
{

constexpr size_t HIGHSCORE_FILE_LIMIT = 64 * 1024;

// Each byte is shifted by a key byte modulo 256, and the key starts again at every field and
// repeats along it. Since the shift depends on the position alone, direction -1 exactly undoes
// direction 1: 250 with a key byte of 10 becomes 4, and 4 goes back to 250.
void walkKey(std::string& text, int direction)
{
    for (size_t i = 0; i < text.size(); ++i)
        text[i]
            = char(uint8_t(uint8_t(text[i]) + direction * uint8_t(HIGHSCORE_KEY[i % HIGHSCORE_KEY.size()])));
}

} // namespace

void scrambleField(std::string& text)
{
    walkKey(text, 1);
}

void unscrambleField(std::string& text)
{
    walkKey(text, -1);
}

std::array<std::string, HIGHSCORE_FIELDS> readHighscoreFile(const std::string& name)
{
    FileBytes file = readFileChecked(name, HIGHSCORE_FILE_LIMIT);
    // A problem is only reported; the fields are still taken from whatever bytes came back.
    if (!file.problem.empty())
        std::fprintf(stderr, "niblo: the highscore table %s %s, and is not read\n", file.path.c_str(),
            file.problem.c_str());
    TextFieldReader reader(std::move(file.bytes));
    std::array<std::string, HIGHSCORE_FIELDS> fields;
    // The text is split before it is unscrambled, because the separators between fields are
    // written unscrambled.
    for (std::string& field : fields) {
        field = reader.readTextField();
        unscrambleField(field);
    }
    return fields;
}

std::vector<uint8_t> encodeHighscoreFile(const HighscoreNames& names, const HighscoreScores& scores)
{
    std::vector<uint8_t> out;
    // A copy on purpose: scrambling works in place and must not touch the caller's names.
    for (std::string field : names) {
        scrambleField(field);
        // An empty line would be skipped as a blank and shift every later field.
        writeTextLine(out, field.empty() ? "\"\"" : field);
    }
    for (int32_t score : scores) {
        std::string field = std::to_string(score);
        scrambleField(field);
        writeTextLine(out, field);
    }
    return out;
}

bool writeHighscoreFile(
    const HighscoreNames& names, const HighscoreScores& scores, const std::string& name, FileWriter write)
{
    return writeFileBytes(name, encodeHighscoreFile(names, scores), write);
}

int32_t scoreOfText(const std::string& text)
{
    const char* start = text.c_str();
    while (*start == ' ' || *start == '\t')
        ++start;
    const char* digits = start + (*start == '+' || *start == '-');
    // strtod would read hexadecimal, so "0x1F" would count as 31; here it is 0, with or without a
    // sign.
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        return 0;
    char* end = nullptr;
    double value = std::strtod(start, &end);
    if (end == start || !std::isfinite(value))
        return 0;
    // Clamping comes before the cast, which is undefined for a double out of range: "3000000000"
    // gives 2147483647, while "1e999" is infinite and has already given 0.
    return int32_t(std::clamp(std::nearbyint(value), -2147483648.0, 2147483647.0));
}
