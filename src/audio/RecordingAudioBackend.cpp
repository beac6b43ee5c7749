/*
 * Logs playback, stop and level requests in calls_, in order, with clip ids turned back into slot
 * names so that checks can use names. The latest levels, music slot and music volume are kept
 * outside that log, so they outlast Clear. LoadClip has to come before the plays, since an id is
 * an index into slots_.
 */
#include "audio/RecordingAudioBackend.h"

#include <limits>

namespace ok {

AudioClipInfo RecordingAudioBackend::LoadClip(std::string_view slot) {
    float length = defaultLength_;
    if (auto it = lengths_.find(slot); it != lengths_.end()) length = it->second;
    // A negative length marks a missing slot: it gets kNoAudioClip and no entry in slots_, so the
    // ids handed out run 0, 1, 2 without gaps.
    if (length < 0.0f) return {};
    slots_.emplace_back(slot);
    return {static_cast<AudioClipId>(slots_.size() - 1), length};
}

const std::string& RecordingAudioBackend::SlotName(AudioClipId id) const {
    // Ids out of range, kNoAudioClip among them, share this string; it is static because a
    // reference to it is returned.
    static const std::string none;
    return id >= 0 && static_cast<std::size_t>(id) < slots_.size() ? slots_[static_cast<std::size_t>(id)] : none;
}

void RecordingAudioBackend::PlayVoice(int voice, AudioClipId clip, Vec3 position, float volume, float pitch, bool loop) {
    calls_.push_back({Kind::PlayVoice, voice, SlotName(clip), position, volume, pitch, loop, 0.0f});
}

void RecordingAudioBackend::StopVoice(int voice) { calls_.push_back({Kind::StopVoice, voice, {}, {}, 0, 0, false, 0}); }

void RecordingAudioBackend::SetMixerLevel(std::string_view parameter, float dB) {
    levels_[std::string(parameter)] = dB;
    calls_.push_back({Kind::MixerLevel, -1, std::string(parameter), {}, 0, 0, false, dB});
}

void RecordingAudioBackend::PlayMusic(AudioClipId clip, float startTime) {
    musicSlot_ = SlotName(clip);
    calls_.push_back({Kind::PlayMusic, -1, musicSlot_, {}, 0, 0, true, startTime});
}

void RecordingAudioBackend::StopMusic() {
    musicSlot_.clear();
    calls_.push_back({Kind::StopMusic, -1, {}, {}, 0, 0, false, 0});
}

void RecordingAudioBackend::SetMusicChannelVolume(float volume) {
    musicVolume_ = volume;
    calls_.push_back({Kind::MusicChannelVolume, -1, {}, {}, volume, 0, false, 0});
}

std::vector<RecordingAudioBackend::Call> RecordingAudioBackend::CallsOf(Kind kind, std::string_view slot) const {
    std::vector<Call> out;
    for (const Call& call : calls_) {
        // An empty slot matches every call of the kind, so CountPlays with an empty name counts
        // all voice plays.
        if (call.kind == kind && (slot.empty() || call.slot == slot)) out.push_back(call);
    }
    return out;
}

int RecordingAudioBackend::CountPlays(std::string_view slot) const {
    return static_cast<int>(CallsOf(Kind::PlayVoice, slot).size());
}

float RecordingAudioBackend::Level(std::string_view parameter) const {
    auto it = levels_.find(parameter);
    // NaN is unequal even to itself, so callers must detect it with std::isnan, not ==.
    return it != levels_.end() ? it->second : std::numeric_limits<float>::quiet_NaN();
}

}  // namespace ok
