// A piece's order laid out as notes in time, each channel rendered, echoed and
// placed in the stereo field.
#include "music_render.h"

#include <algorithm>
#include <cmath>

#include "drums.h"
#include "levels.h"

namespace
{

// A piece played once may ring on this long after its last step.
constexpr double LONGEST_TAIL = 6;
// A once-played piece ends where it falls below its peak by this much.
constexpr double SILENT_DB = 60;
constexpr double END_FADE = 0.03;
constexpr double PI = 3.141592653589793;

struct Event {
    size_t channel = 0;
    size_t startStep = 0, endStep = 0;
    std::vector<double> notes;
    std::string drums;
    double velocity = 1;
};

// Every hit of the order as an event whose gate runs over its holds.
std::vector<Event> eventsOf(const Song& song)
{
    std::vector<Event> events;
    std::vector<size_t> open(
        song.channels.size(), SIZE_MAX); // the channel's last event, while it may be held
    size_t at = 0;
    for (size_t index : song.order) {
        const Section& section = song.sections[index];
        for (size_t k = 0; k < section.steps; ++k)
            for (const Part& part : section.parts) {
                const Pattern& pattern = song.patterns[part.pattern];
                const Cell& cell = pattern.cells[k % pattern.cells.size()];
                size_t& last = open[pattern.channel];
                if (cell.kind == Cell::Kind::Hit) {
                    Event event { pattern.channel, at + k, at + k + 1, cell.notes, cell.drums,
                        cell.velocity };
                    for (double& note : event.notes)
                        note += part.transpose;
                    last = events.size();
                    events.push_back(event);
                } else if (cell.kind == Cell::Kind::Hold && last != SIZE_MAX
                    && events[last].endStep == at + k) {
                    ++events[last].endStep;
                }
            }
        at += section.steps;
    }
    return events;
}

double timeOfStep(const Song& song, size_t step)
{
    double t = double(step) * song.stepSeconds();
    return step % 2 == 1 ? t + song.swing * song.stepSeconds() : t;
}

// Adds `voice` into `track` at `at`, and again one period later for a loop.
void place(std::vector<float>& track, const std::vector<float>& voice, size_t at, size_t period, bool loop)
{
    for (size_t copy = 0; copy < (loop ? 2u : 1u); ++copy)
        for (size_t n = 0; n < voice.size() && at + copy * period + n < track.size(); ++n)
            track[at + copy * period + n] += voice[n];
}

void renderEvent(const Song& song, const Event& event, uint32_t seed, std::vector<float>& track)
{
    const Timbre& timbre = song.channels[event.channel].timbre;
    size_t at = size_t(std::lround(timeOfStep(song, event.startStep) * SAMPLE_RATE));
    size_t period = periodFrames(song);
    for (size_t k = 0; k < event.drums.size(); ++k)
        place(track,
            renderDrum(event.drums[k], event.velocity * timbre.gain, timbre.transpose, seed + uint32_t(k)),
            at, period, song.loop);
    double gate = timeOfStep(song, event.endStep) - timeOfStep(song, event.startStep);
    for (size_t k = 0; k < event.notes.size(); ++k) {
        Tone tone { { { 0, event.notes[k] } }, false, gate, event.velocity, seed + uint32_t(k) };
        place(track, renderTone(timbre, tone), at, period, song.loop);
    }
}

// Repeats of the channel `steps` later, each `feedback` times the one before.
void echo(std::vector<float>& track, const Song& song, const Channel& channel, std::vector<float>& wet)
{
    size_t delay = size_t(std::lround(channel.echoSteps * song.stepSeconds() * SAMPLE_RATE));
    wet.assign(track.size(), 0);
    for (size_t n = delay; n < track.size(); ++n)
        wet[n] = float(track[n - delay] + channel.echoFeedback * wet[n - delay]);
    for (float& w : wet)
        w = float(w * channel.echoMix);
}

// Constant-power panning: the channel's echo stands on the other side, for width.
void mixInto(std::vector<float>& stereo, const std::vector<float>& track, double pan)
{
    double angle = (pan + 1) * PI / 4;
    double left = std::cos(angle), right = std::sin(angle);
    for (size_t n = 0; n < track.size(); ++n) {
        stereo[2 * n] += float(track[n] * left);
        stereo[2 * n + 1] += float(track[n] * right);
    }
}

// Cuts a once-played piece after its last audible sample, with a short fade.
void trimTail(std::vector<float>& stereo)
{
    float peak = 0;
    for (float s : stereo)
        peak = std::max(peak, std::abs(s));
    float floor = peak * float(std::pow(10.0, -SILENT_DB / 20));
    size_t end = stereo.size();
    while (end > 0 && std::abs(stereo[end - 1]) <= floor)
        --end;
    end += end % 2;
    stereo.resize(end);
    size_t fade = std::min(end / 2, size_t(END_FADE * SAMPLE_RATE));
    for (size_t k = 0; k < fade; ++k) {
        float f = float(k) / float(fade);
        stereo[end - 2 - 2 * k] *= f;
        stereo[end - 1 - 2 * k] *= f;
    }
}

} // namespace

size_t periodFrames(const Song& song)
{
    return size_t(std::lround(double(song.totalSteps()) * song.stepSeconds() * SAMPLE_RATE));
}

std::vector<float> renderSong(const Song& song, uint32_t seed)
{
    size_t period = periodFrames(song);
    size_t length = song.loop ? 2 * period : period + size_t(LONGEST_TAIL * SAMPLE_RATE);
    std::vector<Event> events = eventsOf(song);
    std::vector<float> stereo(2 * length), track, wet;
    for (size_t c = 0; c < song.channels.size(); ++c) {
        track.assign(length, 0);
        for (size_t e = 0; e < events.size(); ++e)
            if (events[e].channel == c)
                renderEvent(song, events[e], seed + uint32_t(e) * 2654435761u, track);
        const Channel& channel = song.channels[c];
        if (channel.echoSteps > 0) {
            echo(track, song, channel, wet);
            mixInto(stereo, wet, -channel.pan);
        }
        mixInto(stereo, track, channel.pan);
    }
    removeDrift(stereo, 2, false);
    if (song.loop)
        return std::vector<float>(stereo.begin() + std::ptrdiff_t(2 * period), stereo.end());
    trimTail(stereo);
    return stereo;
}
