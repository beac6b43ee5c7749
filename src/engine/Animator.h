#pragma once
// Plays named states (clips) of an AnimatorController and raises their timed events.
//
// Time only moves in Update(dt), which the game calls with the dt its simulation uses, so the
// headless game and the window fire events at the same simulation moments. An event fires once
// for every time playback crosses it: a long step over several loops fires it once per loop,
// and an event at the very time a state is entered fires on the first Update after Play.
//
// Parameters follow the usual animator conventions, without a transition graph in content:
// - SetTrigger("spawn") plays the state of that name from its start when there is one;
//   otherwise the trigger stays set until ResetTrigger (for code that polls it).
// - SetBool("firing", true) enters the state of that name when there is one (if not already in
//   it); false returns to the default state if that state is playing.
// - Floats and integers are plain values (e.g. "speedMultiplier") read by the game.
// Normalised time is the state time over the clip length: it passes 1 when a non-looping clip
// has ended (the clip then holds its last frame, or moves on to its `next` state).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace ok {

struct AnimationEventInfo {
    std::string_view clip;
    std::string_view name;
    float time;  // the event's time within its clip
};

class Animator : public Component {
public:
    static constexpr BuiltinSlot kBuiltinSlot = BuiltinSlot::Animator;
    using BuiltinType = Animator;

    Animator() = default;
    Animator(const Animator& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Animator>(*this); }

    // Installs the clips and enters the default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }

    // Enters a state at a normalised time (0 = its start). False when there is no such state.
    bool Play(std::string_view state, float normalizedTime = 0.0f);
    // As Play; the blend weight (for drawing) rises from 0 to 1 over duration seconds.
    bool CrossFade(std::string_view state, float duration);
    void Update(float dt);
    // Updates every enabled animator of active objects under root (root included).
    static void UpdateTree(GameObject& root, float dt);

    float speed = 1.0f;  // multiplies the controller's and the clip's own speed; < 0 counts as 0

    std::string_view CurrentState() const;
    bool IsInState(std::string_view state) const { return CurrentState() == state; }
    float NormalizedTime() const;
    float StateTime() const { return static_cast<float>(time_); }
    float CurrentClipLength() const;
    // Length of a clip by name, 0 when unknown.
    float ClipLength(std::string_view state) const;
    bool HasState(std::string_view state) const;
    float CrossFadeWeight() const;
    std::string_view PreviousState() const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Raised for every timed event crossed; and when a non-looping clip reaches its end.
    Event<const AnimationEventInfo&> OnEvent;
    Event<std::string_view> OnClipFinished;

private:
    enum class ParamKind : uint8_t { Bool, Float, Int, Trigger };
    struct Param {
        std::string name;
        ParamKind kind;
        float value = 0.0f;
        int intValue = 0;  // integers keep every bit
    };

    const AnimationClip* Current() const;
    float Rate(const AnimationClip& clip) const;
    void Enter(int clip, float normalizedTime);
    // Moves the current state on by dt seconds; chained states (a handler's Play, a clip's
    // `next`) take the time left over, up to a bounded depth.
    void Advance(float dt, int depth);
    // Fires the events of the current clip in (from, to] (or [from, to] when inclusive).
    // Returns false when a handler switched state or deactivated the object, so the caller
    // stops; switchedAt_ then holds the clip time of the event that did it.
    bool FireBetween(double from, double to, bool inclusive);
    Param* FindParam(std::string_view name, ParamKind kind);
    const Param* FindParam(std::string_view name, ParamKind kind) const;
    Param& FindOrAddParam(std::string_view name, ParamKind kind);

    std::shared_ptr<const AnimatorController> controller_;
    int current_ = -1;
    int previous_ = -1;
    double time_ = 0.0;
    bool enterPending_ = false;
    bool finished_ = false;
    uint32_t playSerial_ = 0;
    double switchedAt_ = 0.0;
    bool halted_ = false;  // a handler deactivated the object or removed the controller
    float crossFadeDuration_ = 0.0f;
    float crossFadeElapsed_ = 0.0f;
    std::vector<Param> params_;
};

}  // namespace ok
