#pragma once
// The popup manager's answers for the audio manager:
//   AudioManager::Get()->SetUiState(&UIManagerAudioState::Instance());
#include "audio/IAudioUiState.h"

namespace ok {

class UIManagerAudioState final : public IAudioUiState {
public:
    static UIManagerAudioState& Instance();

    bool MutesBattleSounds() const override;
    bool UIShouldPauseGame() const override;
};

}  // namespace ok
