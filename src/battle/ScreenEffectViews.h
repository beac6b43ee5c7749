#pragma once
// The full-screen effect views of the battle scene, under one root "ScreenEffects": the tape
// rewind ("VhsRewind", sprite "fx/VhsRewind") and the edge glow ("ScreenEdgeFlash", sprite
// "fx/ScreenEdgeFlash"). Each carries a Material the front end draws from, over the whole
// picture; both stay inactive until their effect plays.
#include <string_view>

namespace ok {

class Battle;
class GameObject;
class Scene;
class ScreenEdgeFlash;

class ScreenEffectViews {
public:
    static constexpr std::string_view RootName = "ScreenEffects";
    static constexpr std::string_view RewindName = "VhsRewind";
    static constexpr std::string_view EdgeFlashName = "ScreenEdgeFlash";

    struct Views {
        GameObject* rewind = nullptr;
        ScreenEdgeFlash* edgeFlash = nullptr;
    };
    // The views alone, inactive; the glow runs on the scene's real time.
    static Views Make(Scene& scene);
    // The views of a battle: its rewind gets its view.
    static void Build(Scene& scene, Battle& battle);
};

}  // namespace ok
