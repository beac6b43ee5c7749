#pragma once
// What one battle scene hands the next across a reload: a fresh Battle is built from the saved
// documents, and only these few facts ride along (for the game session; a restart forgets them).
namespace ok {

class SceneInputData {
public:
    // Set just before the scene is loaded again for a prestige, cleared when the new scene shows
    // the prestige-complete panel. While set, the away counter must not count the reload as time
    // away.
    static bool& PrestigeWarp();
};

}  // namespace ok
