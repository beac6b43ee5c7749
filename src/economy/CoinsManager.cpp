/*
 * Keeps the soft and hard counters the player sees apart from the real balances in Resources.
 * Adding or paying changes the balance at once, while an animated gain reaches its counter only as
 * its coins land. The add methods launch coins from fixed pools, and Update moves them, counts the
 * landed ones and refreshes the texts. Init fills the pools and takes the starting figures from
 * Resources, so it belongs before the first launch.
 */
#include "economy/CoinsManager.h"

#include "core/SessionSlot.h"

#include <algorithm>

#include "economy/Resources.h"
#include "persistence/PersistentDataManager.h"

namespace ok {

namespace {

constexpr float kSoftStartScale = 0.09f;
constexpr float kHardStartScale = 0.125f;
constexpr float kCupcakeStartScale = 0.125f;
constexpr float kEndScale = 0.25f;
constexpr float kTextPunch = 0.125f;
constexpr float kIconPunch = 0.25f;
constexpr float kPunchDuration = 0.125f;

// Uniform in [lo, hi], both ends included; portable across standard libraries.
float Uniform(std::minstd_rand& random, float lo, float hi) {
    // Dividing by the full span max - min lets unit reach exactly 1, which is how hi itself can
    // come out.
    const double unit = static_cast<double>(random() - std::minstd_rand::min()) /
                        static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min());
    return lo + static_cast<float>(unit) * (hi - lo);
}

}  // namespace

// The slot drops the manager when the session ends, so a reference must not be kept beyond that;
// the next call makes a new one, on which Init has not yet run.
CoinsManager& CoinsManager::Get() {
    static SessionSlot<CoinsManager> slot;
    auto& coins = *slot;
    if (!coins) coins = std::make_unique<CoinsManager>();
    return *coins;
}

// Assigns into the existing object, so references to it stay valid. Unlike StartBattle it carries
// nothing over, the sound player included, and does not call Init.
void CoinsManager::Reset() { Get() = CoinsManager{}; }

void CoinsManager::StartBattle() {
    // The assignment below replaces the whole object, so the player is moved out first and put
    // back before Init.
    SoundPlayer player = std::move(playSound_);
    *this = CoinsManager{};
    playSound_ = std::move(player);
    Init();
}

void CoinsManager::Init() {
    // A repeated call must not refill the pools or set the counters back while coins are in
    // flight.
    if (initialized_) return;
    initialized_ = true;
    const Resources& resources = Resources::Get();
    soft_.Start(resources.Soft);
    hard_.Start(resources.Hard);
    SetShownSoft(resources.Soft);
    SetShownHard(resources.Hard);
    // A negative maxCoins becomes 0 here; cast directly to size_t it would ask for an enormous
    // pool.
    const auto count = static_cast<std::size_t>(std::max(0, maxCoins));
    softCoins_.Fill(count);
    hardCoins_.Fill(count);
    cupcakes_.Fill(count);
}

void CoinsManager::SetTargetPositions(Vec2 soft, Vec2 hard, Vec2 cupcakes) {
    softTargetPosition = soft;
    hardTargetPosition = hard;
    cupcakesTargetPosition = cupcakes;
}

void CoinsManager::Update(float frameTime) {
    // Written as a negated test so that NaN also becomes a zero step.
    if (!(frameTime > 0)) frameTime = 0;

    // Growth and flight end together: the counter punches, then the coin counts.
    if (const int landed = softCoins_.Update(frameTime, softTargetPosition, easeType, easeTypeScale); landed > 0) {
        softTextPunch_.Play(kTextPunch, kPunchDuration);
        softIconPunch_.Play(kIconPunch, kPunchDuration);
        // Each landed coin is worth one unit, matching LaunchCoins, which counts one unit per
        // coin.
        AddToSoftNumber(static_cast<uint64_t>(landed));
        for (int i = 0; i < landed; ++i) PlaySound("CoinSoundGame");
    }
    if (const int landed = hardCoins_.Update(frameTime, hardTargetPosition, easeType, easeTypeScale); landed > 0) {
        hardTextPunch_.Play(kTextPunch, kPunchDuration);
        hardIconPunch_.Play(kIconPunch, kPunchDuration);
        AddToHardNumber(static_cast<uint64_t>(landed));
        for (int i = 0; i < landed; ++i) PlaySound("CoinSound");
    }
    // Cupcakes have no counter here, so a landing brings only the punch and the sound.
    if (const int landed = cupcakes_.Update(frameTime, cupcakesTargetPosition, easeType, easeTypeScale); landed > 0) {
        cupcakesIconPunch_.Play(kIconPunch, kPunchDuration);
        for (int i = 0; i < landed; ++i) PlaySound("CoinSound");
    }

    // Stepped after the landings, so coins that landed in this frame already count. The text is
    // formatted again only when Step reports true.
    if (soft_.Step(animationTime, frameTime)) SetShownSoft(soft_.Current());
    if (hard_.Step(animationTime, frameTime)) SetShownHard(hard_.Current());

    softLabel_.Update(frameTime, easeTypeDroneFlyUp);
    hardLabel_.Update(frameTime, easeTypeDroneFlyUp);
    softTextPunch_.Update(frameTime);
    softIconPunch_.Update(frameTime);
    hardTextPunch_.Update(frameTime);
    hardIconPunch_.Update(frameTime);
    cupcakesIconPunch_.Update(frameTime);
}

void CoinsManager::AddSoftCoins(Vec2 position, uint64_t amount, float timescale, float spreadscale) {
    AddSoftCoinsWithCeiling(position, amount, amount, timescale, spreadscale);
}

// The ceiling limits only the coins that fly, never the amount credited. With amount 100, ceiling
// 10 and enough idle coins, Resources gains 100, 10 coins fly and 90 go straight to the counter.
void CoinsManager::AddSoftCoinsWithCeiling(Vec2 position, uint64_t amount, uint64_t ceiling, float timescale,
                                           float spreadscale) {
    Resources::Get().AddSoft(amount);
    AnimateSoftCurrencyCollect(position, amount, ceiling, timescale, spreadscale);
}

void CoinsManager::AddSoftCoinsWithoutAnimation(uint64_t amount) {
    AddToSoftNumber(amount);
    Resources::Get().AddSoft(amount);
}

void CoinsManager::SubSoftCoins(uint64_t amount) {
    SubFromSoftNumber(amount);
    Resources::Get().SubSoft(amount);
}

// Hard coins are saved on every change. SaveHard reads the balance from Resources, so it has to
// follow AddHard; saving earlier would store the old figure.
void CoinsManager::AddHardCoins(Vec2 position, uint64_t amount, float timescale, float spreadscale) {
    AnimateHardCurrencyCollect(position, amount, timescale, spreadscale);
    Resources::Get().AddHard(amount);
    SaveHard();
}

void CoinsManager::AddHardCoinsWithoutAnimation(uint64_t amount) {
    AddToHardNumber(amount);
    Resources::Get().AddHard(amount);
    SaveHard();
}

void CoinsManager::SubHardCoins(uint64_t amount) {
    SubFromHardNumber(amount);
    Resources::Get().SubHard(amount);
    SaveHard();
}

void CoinsManager::AnimateSoftCurrencyCollect(Vec2 position, uint64_t amount, uint64_t ceiling, float timescale,
                                              float spreadscale) {
    const uint64_t flown =
        LaunchCoins(softCoins_, position, amount, ceiling, kSoftStartScale, timescale, spreadscale);
    // What does not fly reaches the counter at once: nothing earned is ever lost to the animation.
    if (flown < amount) AddToSoftNumber(amount - flown);
}

void CoinsManager::AnimateHardCurrencyCollect(Vec2 position, uint64_t amount, float timescale,
                                              float spreadscale) {
    PlaySound("PurchaseSound");
    const uint64_t flown = LaunchCoins(hardCoins_, position, amount, amount, kHardStartScale, timescale, spreadscale);
    if (flown < amount) AddToHardNumber(amount - flown);
}

// Only the show: no balance changes here, so the caller credits the cupcakes itself. The count
// from LaunchCoins is dropped because there is no counter to make up the coins that did not fly.
void CoinsManager::AnimateCupcakesCollect(Vec2 position, uint64_t amount, float timescale, float spreadscale) {
    PlaySound("PurchaseSound");
    LaunchCoins(cupcakes_, position, amount, amount, kCupcakeStartScale, timescale, spreadscale);
}

// Launches one coin per unit until the limit is met or the pool has no idle coin, and returns how
// many flew so that the caller can settle the rest.
uint64_t CoinsManager::LaunchCoins(FlyingCoinPool& pool, Vec2 position, uint64_t amount, uint64_t limit,
                                   float startScale, float timescale, float spreadscale) {
    const uint64_t wanted = std::min(amount, limit);
    // Half the spread goes to each side of the position: a spread of 100 with spreadscale 0.5
    // gives 25, so coins start up to 25 away on each axis.
    const float half = spread * 0.5f * spreadscale;
    uint64_t flown = 0;
    while (flown < wanted && pool.HasIdle()) {
        const Vec2 start{position.x + Uniform(random_, -half, half), position.y + Uniform(random_, -half, half)};
        // A timescale of 2 makes the flight last twice as long; the random duration keeps coins
        // launched together from landing all at once.
        const float duration = Uniform(random_, minAnimDuration, maxAnimDuration) * timescale;
        pool.Launch(start, startScale, kEndScale, duration);
        ++flown;
    }
    return flown;
}

// Number and text are set together so the label cannot show a different value from shownSoft_.
void CoinsManager::SetShownSoft(uint64_t value) {
    shownSoft_ = value;
    softText_ = NumberFormatter::FormatText(value);
}

void CoinsManager::SetShownHard(uint64_t value) {
    shownHard_ = value;
    hardText_ = NumberFormatter::FormatText(value);
}

// Stores the real balance, not the shown number, which may still be waiting for coins in flight.
void CoinsManager::SaveHard() const { PersistentDataManager::Get().SaveHard(Resources::Get().Hard); }

}  // namespace ok
