#pragma once
// One sound of the library as the device made it. Owned by the AudioLibrary; code refers to it
// by pointer (null meaning "no clip").
#include <string>

#include "audio/IAudioBackend.h"

namespace ok {

struct AudioClip {
    std::string name;
    AudioClipId id = kNoAudioClip;
    float length = 0.0f;  // seconds
};

}  // namespace ok
