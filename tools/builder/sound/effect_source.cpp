// The effects source read into layers, and an effect's layers mixed.
#include "effect_source.h"

#include <algorithm>
#include <cmath>

#include "palette_source.h"
#include "sound_words.h"

namespace
{

// The most notes one layer may step through.
constexpr size_t MOST_NOTES = 64;
// No effect takes longer than this from its start to the end of its gates.
constexpr double LONGEST_EFFECT = 1;

// "notes N...": every note word after the key, in order.
void readNotes(WordCursor& line, std::vector<double>& notes)
{
    double note = 0;
    // The word is only peeked at until it proves to be a note, so the first other word is left for
    // readLayer to take as its next key.
    while (!line.done() && parseNote(line.peek(), note)) {
        if (notes.size() == MOST_NOTES)
            line.fail("more than 64 notes in a layer");
        notes.push_back(note);
        line.word("note");
    }
    if (notes.empty())
        line.fail("notes: no note after it (notes are written C4, F#5, Bb3)");
}

// Reads the wave, then the keys in any order. The pitch steps are built only after the whole line
// is read, because they depend on the gate, the step and the glide together.
EffectLayer readLayer(WordCursor& line)
{
    EffectLayer layer;
    if (!parseWave(line.word("wave"), layer.timbre.wave) || layer.timbre.wave == Wave::Drums)
        line.fail("a layer starts with its wave: square, triangle, saw, sine, noise, pluck or bell");
    std::vector<double> notes;
    // Negative means that no step was given.
    double step = -1;
    while (!line.done()) {
        // The timbre gets the first try at each word; what it declines must be one of the layer's
        // own keys.
        if (line.timbreKey(layer.timbre))
            continue;
        const std::string key = line.word("key");
        if (key == "at")
            layer.start = line.number("at", 0, LONGEST_EFFECT);
        else if (key == "len")
            layer.tone.gate = line.number("len", 0.001, LONGEST_EFFECT);
        else if (key == "notes")
            readNotes(line, notes);
        else if (key == "step")
            step = line.number("step", 0.001, LONGEST_EFFECT);
        else if (key == "glide")
            layer.tone.glide = true;
        else
            line.fail("unknown key '" + key + "'");
    }
    // A layer without notes still gets one pitch to sound at.
    if (notes.empty())
        notes.push_back(layer.timbre.wave == Wave::Noise ? 120 : 69);
    // Without a step the notes share the gate: stepped evenly, or a glide that
    // reaches the last note as the gate closes.
    size_t spans = layer.tone.glide ? std::max<size_t>(notes.size() - 1, 1) : notes.size();
    // Three notes in a 0.3 s gate start at 0, 0.1 and 0.2 s. As a glide they have two spans and
    // lie at 0, 0.15 and 0.3 s. The minimum of one span keeps a glide with a single note from
    // dividing by zero.
    if (step < 0)
        step = layer.tone.gate / double(spans);
    for (size_t k = 0; k < notes.size(); ++k)
        layer.tone.pitch.push_back({ step * double(k), notes[k] });
    return layer;
}

// The reference points into the list, so it must be used before the list grows; readHead copies
// the layers out at once.
const Effect& effectNamed(const std::vector<Effect>& effects, const std::string& name, WordCursor& line)
{
    for (const Effect& effect : effects)
        if (effect.name == name)
            return effect;
    line.fail("no effect named '" + name + "' before this line");
}

// "effect NAME" or "effect NAME like OTHER transpose N".
Effect readHead(WordCursor& line, const std::vector<Effect>& effects)
{
    line.word("effect");
    Effect effect { line.word("effect name"), {} };
    for (const Effect& other : effects)
        if (other.name == effect.name)
            line.fail("effect '" + effect.name + "' named twice");
    if (line.done())
        return effect;
    if (line.word("like") != "like")
        line.fail("after the name: nothing, or 'like OTHER transpose N'");
    effect.layers = effectNamed(effects, line.word("effect to copy"), line).layers;
    if (line.word("transpose") != "transpose")
        line.fail("'like OTHER' is followed by 'transpose N'");
    int semitones = line.integer("transpose", -24, 24);
    // Added to what the copied layer already has, so a copy of a copy sums its shifts: 3 and then
    // 4 semitones make 7.
    for (EffectLayer& layer : effect.layers)
        layer.timbre.transpose += semitones;
    if (!line.done())
        line.fail("unexpected '" + line.peek() + "'");
    return effect;
}

} // namespace

std::vector<Effect> parseEffects(const std::string& text, const std::string& file)
{
    std::vector<Effect> effects;
    bool copied = false;
    for (const SourceLine& source : sourceLines(text)) {
        WordCursor line(source, file);
        if (line.peek() == "effect") {
            // An effect's layers are complete only when the next one starts, so the check for an
            // empty one waits until here, and until the end of the text for the last.
            if (!effects.empty() && effects.back().layers.empty())
                line.fail("effect '" + effects.back().name + "' has no layer");
            effects.push_back(readHead(line, effects));
            // A plain head has no layers yet, while a copied effect always had at least one, so
            // layers at this point mean 'like'.
            copied = !effects.back().layers.empty();
            continue;
        }
        if (effects.empty())
            line.fail("a layer before the first 'effect NAME' line");
        if (copied)
            line.fail("an effect made 'like' another has no layers of its own");
        effects.back().layers.push_back(readLayer(line));
    }
    if (!effects.empty() && effects.back().layers.empty())
        throw BuildError { file + ": effect '" + effects.back().name + "' has no layer" };
    return effects;
}

// Seeds come from the name and the layer's index, so the same effect gets the same seeds in every
// build, and renaming it changes them.
std::vector<float> renderEffect(const Effect& effect)
{
    std::vector<float> mix;
    uint32_t seed = 1;
    for (char c : effect.name)
        seed = seed * 31 + uint8_t(c);
    for (size_t k = 0; k < effect.layers.size(); ++k) {
        const EffectLayer& layer = effect.layers[k];
        Tone tone = layer.tone;
        tone.seed = seed + uint32_t(k) * 7919;
        std::vector<float> voice = renderTone(layer.timbre, tone);
        size_t at = size_t(std::lround(layer.start * SAMPLE_RATE));
        // The mix grows with zeros to fit this voice, and the maximum keeps a short layer from
        // cutting off a longer one before it.
        mix.resize(std::max(mix.size(), at + voice.size()));
        for (size_t n = 0; n < voice.size(); ++n)
            mix[at + n] += voice[n];
    }
    return mix;
}
