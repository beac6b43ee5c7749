#pragma once
// The named sound slots of the game. Advanced slots carry variation and throttling; plain slots
// are single clips. Gameplay code plays a slot through the manager:
//
//   if (AudioManager* audio = AudioManager::Get()) audio->PlayOneShot(audio->Library().EnemyHit);
//
// Every slot exists from construction; Load asks the device for the clips. The library refers to
// its own clips by address, so it is neither copied nor moved.
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioClipAdvanced.h"

namespace ok {

class IAudioBackend;

#define OK_AUDIO_ADVANCED_SLOTS(X)                                                                          \
    X(CoinSoundGame) X(ChipCannonFireAdvanced) X(IcingGunFireAdvanced) X(CatapultFireAdvanced)              \
    X(CatapultHitAdvanced) X(RollingPinFireAdvanced) X(DonutFireAdvanced) X(MixerFireAdvanced)              \
    X(SteamBlasterAdvanced) X(ScaleFireAdvanced) X(ScaleFireShockwave) X(ToasterFireAdvanced)               \
    X(NuclearCakeAdvanced) X(SprinkleGatlingAdvanced) X(DroneFlyingAdvanced) X(EnemySpawn) X(EnemyHit)      \
    X(EnemyCriticalHit) X(EnemyPinballHit) X(EnemyKill) X(EnemyTeleport) X(RobotTeleportIn)                 \
    X(RobotTeleportOut) X(EnemyBasicSteps) X(EnemyBigSteps) X(BossStep) X(BossBoomStep) X(BossStunSound)    \
    X(IndianaWhipSound)

#define OK_AUDIO_CLIP_SLOTS(X)                                                                              \
    X(TRexRoarSound) X(NewWave) X(WaveBannerIn) X(WaveBannerOut) X(PopupShow) X(PopupHide) X(AdShow)        \
    X(AdHide) X(ButtonToggle) X(FastForwardOn) X(ScrollSelect) X(CoinSound) X(PurchaseSound) X(ChestOpen)  \
    X(ChestSpitCard) X(RewardPopup) X(VhsRewind) X(BoostSound) X(DroneCrash) X(BuildTower) X(Forcefield)   \
    X(MusicTrack1) X(LoseGame)

class AudioLibrary {
public:
#define OK_AUDIO_COUNT(slot) +1
    static constexpr std::size_t AdvancedSlotCount = 0 OK_AUDIO_ADVANCED_SLOTS(OK_AUDIO_COUNT);
    static constexpr std::size_t ClipSlotCount = 0 OK_AUDIO_CLIP_SLOTS(OK_AUDIO_COUNT);
#undef OK_AUDIO_COUNT

    AudioLibrary();
    AudioLibrary(const AudioLibrary&) = delete;
    AudioLibrary& operator=(const AudioLibrary&) = delete;

#define OK_AUDIO_ADVANCED_FIELD(slot) AudioClipAdvanced slot;
    OK_AUDIO_ADVANCED_SLOTS(OK_AUDIO_ADVANCED_FIELD)
#undef OK_AUDIO_ADVANCED_FIELD
#define OK_AUDIO_CLIP_FIELD(slot) const AudioClip* slot = nullptr;
    OK_AUDIO_CLIP_SLOTS(OK_AUDIO_CLIP_FIELD)
#undef OK_AUDIO_CLIP_FIELD

    // Asks the device for every slot's clip (again, when called again). A slot the device cannot
    // make keeps a null clip, which plays nothing and logs when played.
    void Load(IAudioBackend& backend);
    bool Loaded() const { return loaded_; }
    // Every advanced slot back to its freshly loaded state.
    void ActivateAll();

    // By slot name; null when no slot has the name. No allocation.
    AudioClipAdvanced* FindAdvanced(std::string_view slot);
    const AudioClip* FindClip(std::string_view slot) const;
    bool HasSlot(std::string_view slot) const;

    // Every slot name, advanced ones first (the device's list of sounds to make).
    static const std::array<std::string_view, AdvancedSlotCount + ClipSlotCount>& SlotNames();

private:
    std::array<AudioClipAdvanced*, AdvancedSlotCount> advanced_{};
    std::array<const AudioClip**, ClipSlotCount> plain_{};
    std::vector<AudioClip> clips_;  // reserved once: the slots point into it
    bool loaded_ = false;
};

}  // namespace ok
