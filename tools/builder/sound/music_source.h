#pragma once
#include <string>
#include <vector>

#include "synth.h"

// One voice of a piece: its sound, where it stands and its echo.
struct Channel {
    std::string name;
    Timbre timbre;
    double pan = 0; // -1 left .. 1 right
    int echoSteps = 0; // 0: no echo
    double echoFeedback = 0, echoMix = 0;
};

// One step of a pattern: a rest, a hold of the note before, or a hit of notes
// (or drums, one letter each) at a loudness.
struct Cell {
    enum class Kind { Rest, Hold, Hit } kind = Kind::Rest;
    std::vector<double> notes;
    std::string drums;
    double velocity = 1;
};

struct Pattern {
    std::string name;
    size_t channel = 0;
    std::vector<Cell> cells;
    int stretch = 1; // the steps each word of the source lasts
};

// A pattern in a section, moved by some semitones.
struct Part {
    size_t pattern = 0;
    int transpose = 0;
};

// Patterns played together; shorter ones repeat to the longest.
struct Section {
    std::string name;
    std::vector<Part> parts;
    size_t steps = 0;
};

struct Song {
    double tempo = 120; // beats a minute
    int beatsPerBar = 4, stepsPerBeat = 4;
    double swing = 0; // how late each second step of a pair comes, as a part of a step
    bool loop = true;
    std::vector<Channel> channels;
    std::vector<Pattern> patterns;
    std::vector<Section> sections;
    std::vector<size_t> order;

    double stepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
    size_t totalSteps() const;
};

// A piece's source; the notation is documented at the head of each source file.
Song parseSong(const std::string& text, const std::string& file);
