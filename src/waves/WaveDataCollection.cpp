/*
 * Splits a world's wave list into keyframes and modifiers, both in list order, and combines them
 * to answer for one wave. An override replaces the keyframes' result; an add entry extends it.
 */
#include "waves/WaveDataCollection.h"

#include "waves/WaveDataOps.h"

namespace ok {

WaveDataCollection::WaveDataCollection(std::span<const WaveData> waveData) {
    for (const WaveData& wave : waveData) {
        if (wave.blend_mode == WaveData::BlendMode::Keyframe) {
            waveKeyframes.push_back(wave);
        } else {
            waveMods.push_back(wave);
        }
    }
}

// Relies on the last keyframe in the list having the highest number.
int WaveDataCollection::GetWavesCount() const {
    // An empty run would make every cycle division fail; the creator refuses such a list.
    return waveKeyframes.empty() ? 0 : waveKeyframes.back().number + 1;
}

// With two modifiers for one wave, the first in the list wins.
const WaveDataCollection::WaveData* WaveDataCollection::FindWaveMod(int waveIndex) const {
    for (const WaveData& mod : waveMods) {
        if (mod.number == waveIndex) return &mod;
    }
    return nullptr;
}

std::optional<WaveDataCollection::WaveData> WaveDataCollection::GetWave(int waveIndex) const {
    const WaveData* mod = FindWaveMod(waveIndex);
    if (mod != nullptr && mod->blend_mode == WaveData::BlendMode::Override) return *mod;
    std::optional<WaveData> wave = WaveDataOps::Interpolate(waveKeyframes, waveIndex);
    if (!wave) return std::nullopt;
    if (mod != nullptr && mod->blend_mode == WaveData::BlendMode::Add) {
        // Added groups are appended, not merged, so a kind can appear twice.
        wave->enemies.insert(wave->enemies.end(), mod->enemies.begin(), mod->enemies.end());
    }
    return wave;
}

}  // namespace ok
