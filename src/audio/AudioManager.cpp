/*
 * Plays sounds by pairing each device voice with a SoundSource that the rings lend out. One-shot
 * sources go straight back to the end of their ring, while a looping source stays out until its
 * loop is stopped. Throttled effects add a count per clip, which Update lowers once a one-shot's
 * time has passed and the stop call lowers for a loop. Music is a stack of tracks with saved
 * positions, the top one being handed to the channel. Init must come before any effect is played,
 * since until then the play calls return an empty handle.
 */
#include "audio/AudioManager.h"

#include "core/SessionSlot.h"
#include "core/SessionValue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Time.h"
#include "platform/Log.h"

namespace ok {

namespace {

constexpr std::string_view kOneShotEmpty =
    "Tried calling PlayOneShotEffect(), but there were no available sound sources!";
constexpr std::string_view kHighPriorityEmpty =
    "Tried calling PlayOneShotEffectHighPriority(), but there were no available sound sources!";
constexpr std::string_view kLoopingEmpty =
    "Tried calling PlayLoopingEffect(), but there were no available sound sources!";
// Room for each advanced slot to have its default number of copies waiting for release: 29 slots
// times 3 is 87 entries.
constexpr std::size_t kPendingReserve = AudioLibrary::AdvancedSlotCount * AudioClipAdvanced::DefaultMaxSimultaneousPlaying;

SessionSlot<AudioManager>& Slot() {
    static SessionSlot<AudioManager> slot;
    return slot;
}

// Unlike Find in Get, this access may start a session, so callers that only ask or forget must not
// go through it first.
std::unique_ptr<AudioManager>& Instance() { return *Slot(); }

AudioManager::SoundSwitches CurrentSwitches() {
    const AudioManager::SwitchesSource source = AudioManager::switchesSource();
    return source != nullptr ? source() : AudioManager::SoundSwitches{};
}

// Negative, NaN and infinite scales become 0, so the device receives a finite, non-negative volume
// and pitch.
float SafeScale(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; }

}  // namespace

// Asking whether there is sound starts no session.
AudioManager* AudioManager::Get() { return Slot().Find(); }

AudioManager::SwitchesSource& AudioManager::switchesSource() {
    static SessionValue<SwitchesSource> value{nullptr};
    return *value;
}

AudioManager& AudioManager::Create(IAudioBackend& backend) {
    // Ends the old manager before the new one is built, so its destructor silences its voices
    // while no second manager exists.
    Instance().reset();
    Instance() = std::make_unique<AudioManager>(backend);
    return *Instance();
}

AudioManager& AudioManager::Create(std::unique_ptr<IAudioBackend> backend) {
    // The reference is taken before the pointer is moved; the device itself stays at the same
    // address. Handing over ownership last is enough because the manager already holds that
    // reference.
    IAudioBackend& device = *backend;
    AudioManager& manager = Create(device);
    manager.ownedBackend_ = std::move(backend);
    return manager;
}

void AudioManager::Reset() {
    // Checked first so that forgetting a manager does not start a session just to find nothing in
    // it.
    if (Session::Running()) Instance().reset();
}

AudioManager::AudioManager(IAudioBackend& backend) : backend_(backend) {
    // NaN equals nothing, itself included, so the first SetLevel for each parameter reaches the
    // device whatever its value.
    std::fill(std::begin(levels_), std::end(levels_), std::numeric_limits<float>::quiet_NaN());
}

AudioManager::~AudioManager() {
    // The routine captures this, so it must be cancelled before the manager goes. An owned device
    // is still alive here, because members are destroyed after this body.
    if (tick_ != 0) Routines::Get().Cancel(tick_);
    if (!initialized_) return;
    for (SoundSource& source : sources_) {
        if (source.playing_) backend_.StopVoice(source.Voice());
    }
    if (music_.Assigned() != nullptr) backend_.StopMusic();
}

void AudioManager::Init() {
    if (initialized_) return;
    // A negative pool size counts as 0, which leaves that ring empty and makes its plays log an
    // error.
    const auto size = [](int n) { return static_cast<std::size_t>(std::max(n, 0)); };
    const std::size_t oneShot = size(maxOneShotSources), looping = size(maxLoopingSources),
                      high = size(maxHighPrioritySources);
    sources_.clear();
    // The rings, and the handles given out later, hold addresses inside this vector, so it gets
    // its full size up front and must not grow afterwards.
    sources_.reserve(oneShot + looping + high);
    for (std::size_t i = 0; i < oneShot + looping + high; ++i) sources_.emplace_back(static_cast<int>(i));
    oneShotSources.Reserve(oneShot);
    loopingSources.Reserve(looping);
    highPrioritySources.Reserve(high);
    // Sources are dealt out in one run: with the default sizes, 0 to 9 are one-shot, 10 to 19
    // looping and 20 to 29 high priority. OwnsLoopingSource relies on this order.
    std::size_t next = 0;
    for (std::size_t i = 0; i < oneShot; ++i) oneShotSources.Enqueue(&sources_[next++]);
    for (std::size_t i = 0; i < looping; ++i) loopingSources.Enqueue(&sources_[next++]);
    for (std::size_t i = 0; i < high; ++i) highPrioritySources.Enqueue(&sources_[next++]);
    backend_.SetVoiceCount(static_cast<int>(sources_.size()));
    library_.Load(backend_);
    pending_.reserve(kPendingReserve);
    namedLoops_.assign(looping, NamedLoop{});
    m_ActiveMusicTracks.reserve(8);
    m_ActiveMusicTrackTimes.reserve(8);
    music_.Attach(&backend_);
    initialized_ = true;
    StartTick();
}

void AudioManager::StartTick() {
    // Lets both Init and Start call this without ending up with two ticks, and starts a new one if
    // the earlier routine is gone.
    if (tick_ != 0 && Routines::Get().IsRunning(tick_)) return;
    tick_ = Routines::Get().Start(
        [this]() -> float {
            // Uses unscaled time, so music fades go on when the game clock is slowed or stopped.
            Update(Time::UnscaledDeltaTime());
            return 0.0f;
        },
        0.0f, RoutineOptions{nullptr, true, true});
}

void AudioManager::Start(float musicStartTime) {
    Init();
    // Init returns at once on later battles, so the tick is checked again here.
    StartTick();
    const SoundSwitches switches = CurrentSwitches();
    SetSFXVolume(switches.sound ? 0.0f : SilenceDb);
    SetMusicVolume(switches.music ? musicVolumeMax : SilenceDb);
    // If this track is already the current one, PlayMusic leaves it running and musicStartTime has
    // no effect.
    AddMusicTrack(library_.MusicTrack1, musicStartTime);
}

void AudioManager::Update(float realDt) {
    if (!initialized_) return;
    // Polled each frame; SetLevel drops unchanged values, so the device hears of it only when a
    // panel opens or closes or a switch changes.
    if (ui_ != nullptr) SetMusicFilter(ui_->UIShouldPauseGame());
    const double now = Time::UnscaledTime();
    // Compacts the list in place: entries not yet due slide down over released ones, keeping their
    // order and the reserved memory.
    std::size_t kept = 0;
    for (const PendingRelease& release : pending_) {
        if (release.at <= now) {
            // Held at 0 because Activate may have cleared the count while this release was still
            // waiting.
            release.clip->numCurrentlyPlaying = std::max(release.clip->numCurrentlyPlaying - 1, 0);
        } else {
            pending_[kept++] = release;
        }
    }
    pending_.resize(kept);
    music_.Update(realDt);
}

// --- Levels ---

void AudioManager::SetLevel(int index, std::string_view parameter, float dB) {
    // Exact comparison is enough, as the same constants and settings come back frame after frame.
    if (levels_[index] == dB) return;
    levels_[index] = dB;
    backend_.SetMixerLevel(parameter, dB);
}

void AudioManager::SetSFXVolume(float dB) { SetLevel(0, SFXVolumeParameter, dB); }

void AudioManager::SetMusicVolume(float dB) { SetLevel(1, MusicVolumeParameter, dB); }

void AudioManager::SetMusicFilter(bool filter) {
    // Reads the player's switch afresh, so a change made in the settings takes effect on the next
    // frame. While a UI state is set, this also replaces any level given through SetMusicVolume at
    // the next Update.
    const bool musicOn = CurrentSwitches().music;
    SetLevel(2, HighFilterVolumeParameter, filter ? 0.0f : SilenceDb);
    // The muffled copy loses loudness; with the filter on the music is raised to make up for it.
    const float on = filter ? musicVolumeMax + 11.0f : musicVolumeMax;
    // With the default maximum of -11 dB, the music plays at -11 dB unfiltered and at 0 dB
    // filtered; with music switched off it stays at SilenceDb either way.
    SetMusicVolume(musicOn ? on : SilenceDb);
}

// --- Plain clips ---

SoundHandle AudioManager::PlayFromRing(SoundSourceQueue& ring, const AudioClip* clip, Vec3 position,
                                       float volumeScale, float pitchScale, std::string_view emptyError) {
    if (!initialized_) return {};
    // Each play puts its source back, so this ring is empty only when its pool size is 0.
    if (ring.Empty()) {
        Log::Error(emptyError);
        return {};
    }
    if (clip == nullptr) {
        Log::Warning("Tried to play a sound slot that has no clip");
        return {};
    }
    const double now = Time::UnscaledTime();
    // The front source is the one started longest ago. If it is still sounding it is cut off, so a
    // new sound is not refused for lack of a voice.
    SoundSource* source = ring.Dequeue();
    if (source->IsPlaying(now)) backend_.StopVoice(source->Voice());
    source->position = position;
    source->pitch = SafeScale(pitchScale);
    source->volume = 1.0f;
    const float volume = SafeScale(volumeScale);
    backend_.PlayVoice(source->Voice(), clip->id, position, volume, source->pitch, false);
    // Higher pitch plays faster: a 2 second clip at pitch 1.25 is over after 1.6 seconds. Pitch 0
    // falls back to the plain length to avoid dividing by zero.
    source->Started(clip, false, now, source->pitch > 0.0f ? clip->length / source->pitch : clip->length);
    // Goes to the back while still sounding, which makes it the last candidate to be cut.
    ring.Enqueue(source);
    return SoundHandle(source);
}

SoundHandle AudioManager::PlayOneShotEffect(const AudioClip* clip, Vec3 position, float volumeScale, float pitchScale) {
    return PlayFromRing(oneShotSources, clip, position, volumeScale, pitchScale, kOneShotEmpty);
}

SoundHandle AudioManager::PlayOneShotEffectHighPriority(const AudioClip* clip, Vec3 position, float volumeScale,
                                                        float pitchScale) {
    return PlayFromRing(highPrioritySources, clip, position, volumeScale, pitchScale, kHighPriorityEmpty);
}

SoundHandle AudioManager::PlayLoopingEffect(const AudioClip* clip, Vec3 position, float volumeScale, float pitchScale) {
    if (!initialized_) return {};
    if (loopingSources.Empty()) {
        Log::Error(kLoopingEmpty);
        return {};
    }
    if (clip == nullptr) {
        Log::Warning("Tried to play a sound slot that has no clip");
        return {};
    }
    // Not queued again here: the loop holds its source until StopLoopingAudio returns it. Once all
    // looping sources are held, further loops are refused with an error instead of cutting a
    // running one.
    SoundSource* source = loopingSources.Dequeue();
    source->position = position;
    source->pitch = SafeScale(pitchScale);
    source->volume = SafeScale(volumeScale);
    backend_.PlayVoice(source->Voice(), clip->id, position, source->volume, source->pitch, true);
    source->Started(clip, true, Time::UnscaledTime(), clip->length);
    return SoundHandle(source);
}

// Tells from the position in sources_ whether a source belongs to the looping pool, with the
// default sizes index 10 to 19. Without this test, a source from another pool could end up in the
// looping ring.
bool AudioManager::OwnsLoopingSource(const SoundSource* source) const {
    const std::size_t first = oneShotSources.Capacity();
    const std::size_t last = first + loopingSources.Capacity();
    if (sources_.empty() || source < sources_.data() || source >= sources_.data() + sources_.size()) return false;
    const auto index = static_cast<std::size_t>(source - sources_.data());
    return index >= first && index < last;
}

void AudioManager::StopLoopingAudio(SoundHandle handle) {
    SoundSource* source = handle.Get();
    if (source == nullptr || !source->IsLooping() || !OwnsLoopingSource(source)) return;
    backend_.StopVoice(source->Voice());
    // The source is marked stopped before it is queued, so a second stop is turned away by the
    // checks above. Queuing it twice would let two loops share one voice.
    source->Stopped();
    loopingSources.Enqueue(source);
}

void AudioManager::StopLoopingAudio(SoundHandle handle, AudioClipAdvanced& clip) {
    SoundSource* source = handle.Get();
    // Repeats the checks of the plain overload because that one does not report whether it stopped
    // anything; the count may drop only for a loop that really ended.
    if (source == nullptr || !source->IsLooping() || !OwnsLoopingSource(source)) return;
    StopLoopingAudio(handle);
    clip.numCurrentlyPlaying = std::max(clip.numCurrentlyPlaying - 1, 0);
}

// --- Throttled effects ---

const AudioClip* AudioManager::PickClip(const AudioClipAdvanced& clip) {
    const AudioClip* chosen = nullptr;
    if (!clip.clips.empty()) {
        // The upper bound has to be exclusive for this to be a valid index. Slots filled by the
        // library hold one entry, so the choice there is index 0, which may be null.
        chosen = clip.clips[static_cast<std::size_t>(random_.Range(0, static_cast<int>(clip.clips.size())))];
    }
    if (chosen == nullptr) Log::Warning(" Missing audio clip in asset: " + clip.name);
    return chosen;
}

float AudioManager::PickPitch(const AudioClipAdvanced& clip) {
    // A pitchRange of 0.3 gives a pitch between 0.85 and 1.15; a range that is not finite gives
    // exactly 1.
    const float half = std::isfinite(clip.pitchRange) ? clip.pitchRange * 0.5f : 0.0f;
    return random_.Range(1.0f - half, 1.0f + half);
}

SoundHandle AudioManager::PlayOneShotEffect(AudioClipAdvanced& clip, Vec3 position) {
    if (!initialized_) return {};
    if (ui_ != nullptr && ui_->MutesBattleSounds()) return {};
    // The rate limit runs on the game clock, while the release further down is timed on the
    // unscaled clock.
    const auto now = static_cast<float>(Time::TimeSinceStart());
    if (clip.numCurrentlyPlaying >= clip.maxSimultaneousPlaying) return {};
    // With a limit of 0.1, a play at 5.0 blocks one at 5.05 and lets one at 5.2 through.
    if (clip.playedSinceActivation && now < clip.lastTimePlayed + clip.maxRateLimit) return {};
    const AudioClip* chosen = PickClip(clip);
    // Leaves before any throttle state changes, so a missing clip neither uses up a copy nor
    // delays the next play.
    if (chosen == nullptr) return {};
    clip.lastTimePlayed = now;
    clip.playedSinceActivation = true;
    ++clip.numCurrentlyPlaying;
    const float pitch = PickPitch(clip);
    // Variation only lowers the volume: 0.8 with a range of 0.2 lands between 0.6 and 0.8.
    const float volume = clip.volume - random_.Range(0.0f, std::max(clip.volumeRange, 0.0f));
    // The copy counts for one clip length from now, whatever its pitch, and even if the ring cuts
    // its voice earlier. Update gives the count back.
    pending_.push_back({&clip, Time::UnscaledTime() + chosen->length});
    return PlayOneShotEffect(chosen, position, volume, pitch);
}

SoundHandle AudioManager::PlayLoopingEffect(AudioClipAdvanced& clip, Vec3 position) {
    if (!initialized_) return {};
    // Loops share the copy limit with one-shots of the same slot but skip the rate limit and the
    // mute check. Nothing is queued for release, as a loop has no known end.
    if (clip.numCurrentlyPlaying >= clip.maxSimultaneousPlaying) {
        Log::Warning("skipping playback for: " + clip.name + " " + std::to_string(clip.numCurrentlyPlaying) +
                     " already playing");
        return {};
    }
    const AudioClip* chosen = PickClip(clip);
    if (chosen == nullptr) return {};
    const float pitch = PickPitch(clip);
    // Only the pitch varies for a loop; its volume is the slot's own, without volumeRange.
    SoundHandle handle = PlayLoopingEffect(chosen, position, clip.volume, pitch);
    // Counted only once a source holds it: a loop that never started is never stopped.
    if (handle) ++clip.numCurrentlyPlaying;
    return handle;
}

SoundHandle AudioManager::PlaySlot(std::string_view slot, bool highPriority) {
    // Advanced slots go through their throttle, and highPriority is ignored for them.
    if (AudioClipAdvanced* advanced = library_.FindAdvanced(slot)) return PlayOneShot(*advanced);
    // Separates an unknown name from a known slot whose clip is null; the latter goes on to the
    // play call, which logs the missing clip.
    if (library_.HasSlot(slot)) {
        const AudioClip* clip = library_.FindClip(slot);
        return highPriority ? PlayOneShotHighPriority(clip) : PlayOneShot(clip);
    }
    Log::Warning("No sound slot named " + std::string(slot));
    return {};
}

int AudioManager::StartLoopingSlot(std::string_view slot) {
    AudioClipAdvanced* advanced = library_.FindAdvanced(slot);
    SoundHandle handle;
    if (advanced != nullptr) {
        handle = PlayLoopingEffect(*advanced, {});
    } else if (library_.HasSlot(slot)) {
        handle = PlayLoopingEffect(library_.FindClip(slot), {}, 1.0f, 1.0f);
    } else {
        Log::Warning("No sound slot named " + std::string(slot));
    }
    // Covers an unknown name, a missing clip, a reached copy limit and an empty ring alike: no
    // entry is taken and the caller gets 0.
    if (!handle) return 0;
    for (NamedLoop& loop : namedLoops_) {
        // A stopped loop's entry is free again (its source went back to the ring).
        const SoundSource* held = loop.source.Get();
        // Judged by the source, not by the id alone, so an entry whose loop was stopped directly
        // through its handle can be taken again.
        if (loop.id != 0 && held != nullptr && held->IsLooping()) continue;
        // Wraps to 1 and not to 0, because 0 marks a free entry and tells callers that nothing
        // started.
        lastLoopId_ = lastLoopId_ == std::numeric_limits<int>::max() ? 1 : lastLoopId_ + 1;
        loop = {lastLoopId_, handle, advanced};
        return loop.id;
    }
    return 0;  // cannot happen: each live loop holds one of the looping sources
}

void AudioManager::StopLoopingSlot(int id) {
    if (id == 0) return;
    for (NamedLoop& loop : namedLoops_) {
        if (loop.id != id) continue;
        // A loop from an advanced slot must also give back its copy, or the slot would in time
        // reach its limit and refuse to play.
        if (loop.clip != nullptr) {
            StopLoopingAudio(loop.source, *loop.clip);
        } else {
            StopLoopingAudio(loop.source);
        }
        loop = {};
        return;
    }
}

void AudioManager::SetLoopingSlotVolume(int id, float volume) {
    if (id == 0) return;
    for (NamedLoop& loop : namedLoops_) {
        if (loop.id != id) continue;
        SoundSource* source = loop.source.Get();
        // The loop may have been stopped through its handle while the entry kept its id; such an
        // entry is left alone.
        if (source == nullptr || !source->IsLooping() || source->Clip() == nullptr) return;
        source->volume = SafeScale(volume);
        // Sends the same clip, place and pitch to the same voice with the new volume. Volume 0
        // silences the loop, but it keeps its source until stopped.
        backend_.PlayVoice(source->Voice(), source->Clip()->id, source->position, source->volume, source->pitch, true);
        return;
    }
}

// --- Music ---

void AudioManager::AddMusicTrack(const AudioClip* clip, float startTime) {
    if (clip == nullptr) return;
    auto it = std::find(m_ActiveMusicTracks.begin(), m_ActiveMusicTracks.end(), clip);
    // A track already in the stack is moved to the top, not added twice. The time is erased first
    // because its index comes from the iterator, which erasing the track invalidates. Both lists
    // must stay the same length.
    if (it != m_ActiveMusicTracks.end()) {
        m_ActiveMusicTrackTimes.erase(m_ActiveMusicTrackTimes.begin() + (it - m_ActiveMusicTracks.begin()));
        m_ActiveMusicTracks.erase(it);
    }
    // The channel's position belongs to the track it plays; only that track remembers it.
    if (!m_ActiveMusicTracks.empty() && m_ActiveMusicTracks.back() == music_.Assigned()) {
        // Saves where the covered track was, so that RemoveMusicTrack can resume it there. If the
        // channel has not switched to that track yet, its position belongs to another one and is
        // not saved.
        m_ActiveMusicTrackTimes.back() = CurrentMusicTime();
    }
    m_ActiveMusicTracks.push_back(clip);
    // A placeholder until another track covers this one; startTime goes only to the channel.
    m_ActiveMusicTrackTimes.push_back(0.0f);
    PlayMusic(clip, startTime);
}

void AudioManager::RemoveMusicTrack(const AudioClip* clip) {
    auto it = std::find(m_ActiveMusicTracks.begin(), m_ActiveMusicTracks.end(), clip);
    if (clip == nullptr || it == m_ActiveMusicTracks.end()) return;
    m_ActiveMusicTrackTimes.erase(m_ActiveMusicTrackTimes.begin() + (it - m_ActiveMusicTracks.begin()));
    m_ActiveMusicTracks.erase(it);
    if (m_ActiveMusicTracks.empty()) {
        // A null clip tells the channel that no track is left.
        PlayMusic(nullptr, 0.0f);
    } else {
        // Removing a track from below the top passes the current clip again, which PlayMusic
        // ignores, so the music goes on undisturbed. Removing the top resumes the one beneath at
        // its saved time.
        PlayMusic(m_ActiveMusicTracks.back(), m_ActiveMusicTrackTimes.back());
    }
}

bool AudioManager::HasMusicTrack(const AudioClip* clip) const {
    return clip != nullptr && std::find(m_ActiveMusicTracks.begin(), m_ActiveMusicTracks.end(), clip) != m_ActiveMusicTracks.end();
}

void AudioManager::PlayMusic(const AudioClip* clip, float startTime) {
    // Asking for the current track again does not restart it or seek to startTime. The stack is
    // not touched here, so a direct call changes what plays but not what a later removal returns
    // to.
    if (clip == m_CurrentMusicTrack) return;
    m_CurrentMusicTrack = clip;
    music_.ChangeTo(clip, startTime);
}

}  // namespace ok
