#pragma once
// The game's sound effects, made at start-up from small recipes instead of recorded clips:
// each named slot of the sound library is a few voices (a wave with a pitch sweep, vibrato and
// an envelope) mixed into 16-bit mono samples. Names without a recipe get a short blip whose
// pitch is derived from the name, so every slot sounds and two slots rarely sound alike.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ok {

enum class Wave : uint8_t { Sine, Triangle, Square, Saw, Noise };

struct Voice {
    Wave wave = Wave::Sine;
    float startHz = 440.0f;
    float endHz = 440.0f;   // exponential sweep from startHz to endHz over the voice
    float delay = 0.0f;     // seconds after the sound starts
    float length = 0.1f;    // seconds
    float volume = 0.5f;
    float attack = 0.005f;  // seconds
    float decayPower = 1.5f;  // envelope (1 - t)^p after the attack; 0 holds full volume
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // fraction of the pitch
};

struct SoundRecipe {
    std::string_view slot;
    std::vector<Voice> voices;
    // > 0: a seamless loop of exactly this many seconds; voices that ring past the end carry on
    // at its start, as they will when it plays again.
    float loopLength = 0.0f;
};

class SoundSynth {
public:
    // Every slot of the sound library with its own recipe.
    static const std::vector<SoundRecipe>& Recipes();
    static const SoundRecipe* Find(std::string_view slot);
    // The recipe for a slot, or the name-derived blip for an unknown one.
    static SoundRecipe RecipeFor(std::string_view slot);
    // Mono samples at the given rate. Never empty for a positive rate; peaks stay below clipping.
    // A loop renders to exactly its length.
    static std::vector<int16_t> Render(const SoundRecipe& recipe, int sampleRate);
    // How many samples Render makes, without rendering.
    static std::size_t SampleCount(const SoundRecipe& recipe, int sampleRate);
};

}  // namespace ok
