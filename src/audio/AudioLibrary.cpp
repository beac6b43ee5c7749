/*
 * Fills the named sound slots and finds them again by name. The constructor ties each slot to a
 * fixed index and gives the advanced ones their variation; Load then walks the same indices, asks
 * the device for a clip per name and points the slots at the results. The name list and the two
 * pointer arrays expand from the same slot macros, so their orders agree, and Load depends on
 * that. Clips live in one vector that the slots point into, so it must not grow once pointers are
 * out.
 */
#include "audio/AudioLibrary.h"

#include "audio/IAudioBackend.h"

namespace ok {

namespace {

struct Variation {
    std::string_view slot;
    // Loudest level of the slot; a play only subtracts from it.
    float volume;
    // Most that a one-shot play may take off the volume.
    float volumeRange;
    // Full width of the pitch spread around 1, so 0.3 gives 0.85 to 1.15.
    float pitchRange;
};

// How much each effect varies from play to play. Rapid, repeated sounds (steps, hits, gatling)
// vary most so they never sound like a loop; big single events only a little.
constexpr Variation kVariations[] = {
    {"CoinSoundGame", 0.8f, 0.1f, 0.2f},          {"ChipCannonFireAdvanced", 0.9f, 0.2f, 0.15f},
    {"IcingGunFireAdvanced", 0.85f, 0.2f, 0.15f}, {"CatapultFireAdvanced", 0.9f, 0.15f, 0.15f},
    {"CatapultHitAdvanced", 1.0f, 0.15f, 0.2f},   {"RollingPinFireAdvanced", 0.9f, 0.2f, 0.15f},
    {"DonutFireAdvanced", 0.85f, 0.2f, 0.2f},     {"MixerFireAdvanced", 0.7f, 0.1f, 0.1f},
    {"SteamBlasterAdvanced", 0.7f, 0.1f, 0.1f},   {"ScaleFireAdvanced", 0.8f, 0.15f, 0.1f},
    {"ScaleFireShockwave", 1.0f, 0.1f, 0.1f},     {"ToasterFireAdvanced", 0.9f, 0.2f, 0.2f},
    {"NuclearCakeAdvanced", 1.0f, 0.1f, 0.1f},    {"SprinkleGatlingAdvanced", 0.7f, 0.2f, 0.25f},
    {"DroneFlyingAdvanced", 0.8f, 0.0f, 0.05f},   {"EnemySpawn", 0.6f, 0.2f, 0.2f},
    {"EnemyHit", 0.7f, 0.3f, 0.3f},               {"EnemyCriticalHit", 0.9f, 0.1f, 0.2f},
    {"EnemyPinballHit", 0.8f, 0.1f, 0.2f},        {"EnemyKill", 0.8f, 0.2f, 0.25f},
    {"EnemyTeleport", 0.8f, 0.1f, 0.1f},          {"RobotTeleportIn", 0.8f, 0.1f, 0.1f},
    {"RobotTeleportOut", 0.8f, 0.1f, 0.1f},       {"EnemyBasicSteps", 0.4f, 0.2f, 0.3f},
    {"EnemyBigSteps", 0.6f, 0.2f, 0.2f},          {"BossStep", 0.9f, 0.1f, 0.1f},
    {"BossBoomStep", 1.0f, 0.1f, 0.1f},           {"BossStunSound", 0.9f, 0.0f, 0.1f},
    {"IndianaWhipSound", 0.9f, 0.1f, 0.15f},
};

}  // namespace

// Turns each slot identifier into its own text, so a name cannot drift from its field. Plain slot
// i sits at index AdvancedSlotCount + i.
const std::array<std::string_view, AudioLibrary::AdvancedSlotCount + AudioLibrary::ClipSlotCount>&
AudioLibrary::SlotNames() {
#define OK_AUDIO_NAME(slot) std::string_view(#slot),
    static const std::array<std::string_view, AdvancedSlotCount + ClipSlotCount> names{
        OK_AUDIO_ADVANCED_SLOTS(OK_AUDIO_NAME) OK_AUDIO_CLIP_SLOTS(OK_AUDIO_NAME)};
#undef OK_AUDIO_NAME
    return names;
}

AudioLibrary::AudioLibrary() {
    std::size_t a = 0, p = 0;
#define OK_AUDIO_BIND_ADVANCED(slot) \
    slot.name = #slot;               \
    advanced_[a++] = &slot;
    OK_AUDIO_ADVANCED_SLOTS(OK_AUDIO_BIND_ADVANCED)
#undef OK_AUDIO_BIND_ADVANCED
#define OK_AUDIO_BIND_CLIP(slot) plain_[p++] = &slot;
    OK_AUDIO_CLIP_SLOTS(OK_AUDIO_BIND_CLIP)
#undef OK_AUDIO_BIND_CLIP
    for (const Variation& v : kVariations) {
        // A table name that matches no slot is skipped silently, and a slot without a row keeps
        // volume 1 and no variation.
        if (AudioClipAdvanced* clip = FindAdvanced(v.slot)) {
            clip->volume = v.volume;
            clip->volumeRange = v.volumeRange;
            clip->pitchRange = v.pitchRange;
        }
    }
    ActivateAll();
}

void AudioLibrary::Load(IAudioBackend& backend) {
    const auto& names = SlotNames();
    clips_.clear();
    // At most one clip is added per slot, so this reserve keeps push_back from reallocating and
    // the addresses returned below stay valid.
    clips_.reserve(names.size());
    auto load = [&](std::string_view slot) -> const AudioClip* {
        const AudioClipInfo info = backend.LoadClip(slot);
        if (info.id == kNoAudioClip) return nullptr;
        // The comparison also fails for NaN, so a negative or NaN length becomes 0.
        clips_.push_back({std::string(slot), info.id, info.length > 0.0f ? info.length : 0.0f});
        return &clips_.back();
    };
    for (std::size_t i = 0; i < AdvancedSlotCount; ++i) {
        AudioClipAdvanced& slot = *advanced_[i];
        // Replaces the whole list, so a repeated Load leaves no pointer to a cleared clip. A
        // failed clip stays as one null entry.
        slot.clips.assign(1, load(names[i]));
    }
    for (std::size_t i = 0; i < ClipSlotCount; ++i) *plain_[i] = load(names[AdvancedSlotCount + i]);
    ActivateAll();
    loaded_ = true;
}

void AudioLibrary::ActivateAll() {
    for (AudioClipAdvanced* clip : advanced_) clip->Activate();
}

AudioClipAdvanced* AudioLibrary::FindAdvanced(std::string_view slot) {
    for (AudioClipAdvanced* clip : advanced_) {
        if (clip->name == slot) return clip;
    }
    return nullptr;
}

// Null means either an unknown name or a plain slot without a clip; HasSlot tells the two apart.
const AudioClip* AudioLibrary::FindClip(std::string_view slot) const {
    const auto& names = SlotNames();
    for (std::size_t i = 0; i < ClipSlotCount; ++i) {
        if (names[AdvancedSlotCount + i] == slot) return *plain_[i];
    }
    return nullptr;
}

bool AudioLibrary::HasSlot(std::string_view slot) const {
    for (std::string_view name : SlotNames()) {
        if (name == slot) return true;
    }
    return false;
}

}  // namespace ok
