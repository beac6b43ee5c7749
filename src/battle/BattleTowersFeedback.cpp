#include "battle/BattleTowersFeedback.h"

#include "audio/AudioManager.h"

namespace ok {

void BattleTowersFeedback::PlaySound(std::string_view slot) {
    if (AudioManager* audio = AudioManager::Get()) audio->PlaySlot(slot);
}

int BattleTowersFeedback::StartLoop(std::string_view slot) {
    AudioManager* audio = AudioManager::Get();
    return audio != nullptr ? audio->StartLoopingSlot(slot) : 0;
}

void BattleTowersFeedback::StopLoop(int handle) {
    if (AudioManager* audio = AudioManager::Get()) audio->StopLoopingSlot(handle);
}

}  // namespace ok
