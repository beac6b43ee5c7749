#pragma once
// What the audio manager asks of the popup manager, so that it need not know the panels.
namespace ok {

class IAudioUiState {
public:
    virtual ~IAudioUiState() = default;
    // A modal panel is visible over the battle and the battle's effects stay silent meanwhile
    // (not so under the fast-forward popup or the upgrade/sell panel, which watch the battle).
    virtual bool MutesBattleSounds() const = 0;
    // An open popup pauses the game: the music is muffled meanwhile.
    virtual bool UIShouldPauseGame() const = 0;
};

}  // namespace ok
