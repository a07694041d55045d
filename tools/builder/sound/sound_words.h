#pragma once
#include <string>
#include <vector>

#include "synth.h"

// The words of a sound source, line by line: a '#' that starts a word starts a
// comment (one inside a word is a sharp), blank lines
// vanish, each line remembers its number for the error messages.
struct SourceLine {
    int number = 0;
    std::vector<std::string> words;
};

std::vector<SourceLine> sourceLines(const std::string& text);

// Reads the words of one line in order; every failure is a BuildError naming the
// file, the line and the word.
class WordCursor
{
public:
    WordCursor(const SourceLine& line, const std::string& file)
        : line_(line)
        , file_(file)
    {
    }
    bool done() const { return at_ >= line_.words.size(); }
    const std::string& peek() const;
    const std::string& word(const char* what);
    double number(const char* what, double low, double high);
    int integer(const char* what, int low, int high);
    [[noreturn]] void fail(const std::string& message) const;

    // A timbre key at the cursor and its values ("duty 0.25", "env A D S R", ...);
    // false, reading nothing, when the word is not one.
    bool timbreKey(Timbre& timbre);

private:
    const SourceLine& line_;
    const std::string& file_;
    size_t at_ = 0;
};

// "C4" is note 60, "A4" 69; sharps with '#', flats with 'b'; octaves -1 to 9.
bool parseNote(const std::string& word, double& note);
bool parseWave(const std::string& word, Wave& wave);
