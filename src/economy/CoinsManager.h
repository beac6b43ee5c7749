#pragma once
// Moves cookies and rainbow cookies in and out of Resources and animates the two counters of
// the resource bar: coins fly from where money was earned to the counters, which roll up as
// the coins land. Affordability checks of the battle read the shown counters (SoftCoins,
// HardCoins), so money still in flight cannot be spent yet. Lives with the battle scene:
// the battle resets and initialises it each time the scene is built.
#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string_view>

#include "economy/Easing.h"
#include "economy/FlyUpLabel.h"
#include "economy/FlyingCoinPool.h"
#include "core/NumberFormatter.h"
#include "economy/PunchScale.h"
#include "economy/RollingCounter.h"
#include "engine/Math.h"

namespace ok {

class CoinsManager {
public:
    // Sound slots named by the audio library.
    using SoundPlayer = std::function<void(std::string_view slot)>;

    static CoinsManager& Get();
    // A fresh, uninitialised manager (scene reload, tests).
    static void Reset();

    // Layout values of the resource bar.
    int maxCoins = 60;
    float minAnimDuration = 0.45f;
    float maxAnimDuration = 0.85f;
    float spread = 90.0f;
    Ease easeType = Ease::InQuad;
    Ease easeTypeScale = Ease::OutQuad;
    Ease easeTypeDroneFlyUp = Ease::OutCubic;
    float animationTime = 1.5f;
    Vec2 softTargetPosition{60, 1880};
    Vec2 hardTargetPosition{700, 1880};
    Vec2 cupcakesTargetPosition{380, 1880};

    // Once, after the battle has loaded the balances: counters start at Resources.
    void Init();
    bool Initialized() const { return initialized_; }
    void SetSoundPlayer(SoundPlayer player) { playSound_ = std::move(player); }
    // A battle starts: nothing in flight, the counters shown from this battle's balances. The
    // sound player, wired once by the session, stays.
    void StartBattle();
    // Fly targets follow the counters' icons; the front end reports where they are.
    void SetTargetPositions(Vec2 soft, Vec2 hard, Vec2 cupcakes);

    // Once per rendered frame with the real frame time, paused or not.
    void Update(float frameTime);

    void AddSoftCoins(Vec2 position, uint64_t amount, float timescale = 1.0f, float spreadscale = 1.0f);
    void AddSoftCoinsWithCeiling(Vec2 position, uint64_t amount, uint64_t ceiling, float timescale,
                                 float spreadscale);
    void AddSoftCoinsWithoutAnimation(uint64_t amount);
    void SubSoftCoins(uint64_t amount);
    // Each change of the hard balance here is saved ("hard").
    void AddHardCoins(Vec2 position, uint64_t amount, float timescale = 1.0f, float spreadscale = 1.0f);
    void AddHardCoinsWithoutAnimation(uint64_t amount);
    void SubHardCoins(uint64_t amount);

    // Counter-only: no balance changes.
    void AddToSoftNumber(uint64_t value) { soft_.Add(value); }
    void SubFromSoftNumber(uint64_t value) { soft_.Sub(value); }
    void SetSoftNumber(uint64_t value) { soft_.Set(value); }
    void AddToHardNumber(uint64_t value) { hard_.Add(value); }
    void SubFromHardNumber(uint64_t value) { hard_.Sub(value); }
    void SetHardNumber(uint64_t value) { hard_.Set(value); }

    // The fly-ins alone.
    void AnimateSoftCurrencyCollect(Vec2 position, uint64_t amount) {
        AnimateSoftCurrencyCollect(position, amount, amount, 1.0f, 1.0f);
    }
    void AnimateSoftCurrencyCollect(Vec2 position, uint64_t amount, uint64_t ceiling, float timescale,
                                    float spreadscale);
    void AnimateHardCurrencyCollect(Vec2 position, uint64_t amount, float timescale = 1.0f,
                                    float spreadscale = 1.0f);
    // Cupcakes are credited by the caller; this only flies them.
    void AnimateCupcakesCollect(Vec2 position, uint64_t amount, float timescale, float spreadscale);

    // The drone's fly-up labels.
    void PlusSoftAnimation(Vec2 position, uint64_t reward) { softLabel_.Show(position, reward); }
    void PlusHardAnimation(Vec2 position, uint64_t reward) { hardLabel_.Show(position, reward); }

    // What the counters show; the battle's purchases compare prices with these.
    uint64_t SoftCoins() const { return shownSoft_; }
    uint64_t HardCoins() const { return shownHard_; }
    std::string_view SoftText() const { return softText_.View(); }
    std::string_view HardText() const { return hardText_.View(); }
    const RollingCounter& SoftCounter() const { return soft_; }
    const RollingCounter& HardCounter() const { return hard_; }

    // For drawing.
    std::span<const FlyingCoin> SoftCoinSprites() const { return softCoins_.Sprites(); }
    std::span<const FlyingCoin> HardCoinSprites() const { return hardCoins_.Sprites(); }
    std::span<const FlyingCoin> CupcakeSprites() const { return cupcakes_.Sprites(); }
    const FlyingCoinPool& SoftCoinPool() const { return softCoins_; }
    const FlyingCoinPool& HardCoinPool() const { return hardCoins_; }
    const FlyingCoinPool& CupcakePool() const { return cupcakes_; }
    const FlyUpLabel& SoftLabel() const { return softLabel_; }
    const FlyUpLabel& HardLabel() const { return hardLabel_; }
    float SoftTextScale() const { return softTextPunch_.Scale(); }
    float SoftIconScale() const { return softIconPunch_.Scale(); }
    float HardTextScale() const { return hardTextPunch_.Scale(); }
    float HardIconScale() const { return hardIconPunch_.Scale(); }
    float CupcakesIconScale() const { return cupcakesIconPunch_.Scale(); }

private:
    // Launches up to `limit` sprites around position; returns how many flew.
    uint64_t LaunchCoins(FlyingCoinPool& pool, Vec2 position, uint64_t amount, uint64_t limit,
                         float startScale, float timescale, float spreadscale);
    void SetShownSoft(uint64_t value);
    void SetShownHard(uint64_t value);
    void SaveHard() const;
    void PlaySound(std::string_view slot) const {
        if (playSound_) playSound_(slot);
    }

    bool initialized_ = false;
    RollingCounter soft_;
    RollingCounter hard_;
    uint64_t shownSoft_ = 0;
    uint64_t shownHard_ = 0;
    NumberFormatter::Text softText_ = NumberFormatter::FormatText(0);
    NumberFormatter::Text hardText_ = NumberFormatter::FormatText(0);

    FlyingCoinPool softCoins_;
    FlyingCoinPool hardCoins_;
    FlyingCoinPool cupcakes_;
    FlyUpLabel softLabel_;
    FlyUpLabel hardLabel_;
    PunchScale softTextPunch_;
    PunchScale softIconPunch_;
    PunchScale hardTextPunch_;
    PunchScale hardIconPunch_;
    PunchScale cupcakesIconPunch_;

    // The animation's own random stream, so the look of a fly-in never changes the battle.
    std::minstd_rand random_{20240611u};
    SoundPlayer playSound_;
};

}  // namespace ok
