#pragma once
// "Welcome back!": the cookies earned while away, the waves the battle moved on meanwhile, and an
// advert that triples the cookies. Not dismissed by a tap outside; the battle waits behind it.
//
// Lives on the "IdleBonusPanel" object; its children (made by PanelsBuilder, found by name when
// it wakes): "RewardText", "SoftIcon", "WaveSection" with "WaveText", "AdPanel" with
// "PlayAdButton" and "IdleAdContinueButton", "IdleContinueButton", "IdleContinueAfterAdButton". The battle
// sets what its buttons do (continueCallback, playAdCallback).
#include <cstdint>
#include <functional>
#include <string>

#include "ui/PanelPopup.h"

namespace ok {

class GameObject;
class Image;
class Text;

class IdleBonusPanel : public PanelPopup {
public:
    static constexpr float AdBonusMultiplier = 3.0f;
    static constexpr float RewardAnimationDuration = 0.5f;
    static constexpr float HeightWithWaves = 553.0f;
    static constexpr float HeightWithoutWaves = 443.0f;

    IdleBonusPanel();

    void Awake() override;
    void Show() override;

    void SetBaseReward(std::uint64_t reward);
    void SetAdWatched(bool watched);
    void SetWaveProgress(int wavesProgressed);
    // Every frame while the panel is up: the advert offer shows only while an advert is ready.
    void SetAdReady(bool adReady);
    // The advert ended (watched, skipped or failed alike): the reward counts up to three times.
    void AdFinished();
    // The count-up, in real time.
    void UpdateReward(float frameTime);

    // The buttons; each asks its callback, which decides (refused while panels animate).
    void UiEvent_Continue();
    void UiEvent_PlayAd();
    std::function<void()> continueCallback;
    std::function<void()> playAdCallback;

    [[nodiscard]] std::uint64_t BaseReward() const { return baseReward_; }
    [[nodiscard]] bool AdWatched() const { return adWatched_; }
    [[nodiscard]] bool Animating() const { return animateReward_; }
    [[nodiscard]] int WavesProgressed() const { return wavesProgressed_; }
    [[nodiscard]] bool AdPanelShown() const;
    // What Continue grants: tripled (in single precision, saturating) after the advert.
    [[nodiscard]] std::uint64_t TotalReward() const;
    [[nodiscard]] std::string RewardLabel() const;
    [[nodiscard]] float Height() const;
    // An amount after the advert: times three in single precision, saturating.
    [[nodiscard]] static std::uint64_t Tripled(std::uint64_t reward);
    // "1 WAVE", "5 WAVES".
    [[nodiscard]] static std::string WaveText(int waves);

private:
    void RefreshLabel();
    void ShowAdPanel(bool shown);

    std::uint64_t baseReward_ = 0;
    bool adWatched_ = false;
    bool animateReward_ = false;
    float rewardAnimationTime_ = 0.0f;
    int wavesProgressed_ = 0;
    bool wired_ = false;

    // Children of the panel's own object, which live exactly as long as it does.
    Text* rewardText_ = nullptr;
    Text* waveText_ = nullptr;
    Image* softIcon_ = nullptr;
    Image* playAdImage_ = nullptr;
    GameObject* waveSection_ = nullptr;
    GameObject* adPanel_ = nullptr;
    GameObject* continueButton_ = nullptr;
    GameObject* continueAfterAdButton_ = nullptr;
};

}  // namespace ok
