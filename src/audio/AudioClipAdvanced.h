#pragma once
// A sound effect with variation and throttling: each play picks one of its clips at random and
// spreads pitch and volume a little; at most maxSimultaneousPlaying copies sound at once and two
// starts are at least maxRateLimit seconds of game-clock time apart, so a hundred towers firing
// together stay a pleasant rattle instead of a roar.
#include <string>
#include <vector>

#include "audio/AudioClip.h"

namespace ok {

struct AudioClipAdvanced {
    static constexpr int DefaultMaxSimultaneousPlaying = 3;
    static constexpr float DefaultMaxRateLimit = 0.1f;

    std::string name;
    std::vector<const AudioClip*> clips;  // null entries are clips the device could not make
    float volume = 1.0f;
    float pitch = 1.0f;  // kept with the asset; plays use pitchRange around 1
    float volumeRange = 0.0f;
    float pitchRange = 0.0f;

    float lastTimePlayed = 0.0f;
    int numCurrentlyPlaying = 0;
    int maxSimultaneousPlaying = DefaultMaxSimultaneousPlaying;
    float maxRateLimit = DefaultMaxRateLimit;
    // Whether it started since it was activated: the first play is never held back by the rate
    // limit, even in the first tenth of a second of the game clock.
    bool playedSinceActivation = false;

    // Back to the state of a freshly loaded asset; the throttle values are always replaced.
    void Activate() {
        lastTimePlayed = 0.0f;
        numCurrentlyPlaying = 0;
        maxSimultaneousPlaying = DefaultMaxSimultaneousPlaying;
        maxRateLimit = DefaultMaxRateLimit;
        playedSinceActivation = false;
    }
};

}  // namespace ok
