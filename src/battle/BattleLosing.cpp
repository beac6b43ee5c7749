// Losing a wave, the ways back into the battle (retry, paid retry, checkpoint) with the rewind
// that precedes each, and the recipe protection.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/Battle.h"
#include "battle/ScreenEdgeFlash.h"
#include "battle/tutorial/TutorialManager.h"
#include "core/SaturatingMath.h"
#include "meta/PrestigeProps.h"
#include "meta/EventManager.h"
#include "economy/Wallet.h"
#include "enemies/EnemiesController.h"
#include "enemies/EnemyProps.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "meta/WorldManager.h"
#include "meta/WorldSetup.h"
#include "persistence/PersistentDataManager.h"
#include "battle/AdsManager.h"
#include "towers/TowersController.h"
#include "ui/UIManager.h"
#include "waves/Waves.h"

namespace ok {
namespace {

// The picture of the kind that broke through: the armoured look of a boss, the whole splitter
// for its pieces.
EnemyType PictureKind(EnemyType kind) {
    // A boss or splitter piece is shown as its full form, so the lose panel pictures one look per
    // enemy; every other kind passes through unchanged.
    switch (kind) {
        case EnemyType::BossAlien: return EnemyType::BossAlienArmored;
        case EnemyType::Boss0Naked: return EnemyType::Boss0Armor;
        case EnemyType::Splitting_L2:
        case EnemyType::Splitting_L3: return EnemyType::Splitting;
        case EnemyType::Splitting_L2_MINIBOSS:
        case EnemyType::Splitting_L3_MINIBOSS: return EnemyType::Splitting_MINIBOSS;
        default: return kind;
    }
}

// The recipe was reached: the screen's edge glows red and the camera shakes.
void FlashEdgeAndShake(const Component& battle, float seconds) {
    // A battle not attached to an object, or a scene without the flash component, skips only the
    // glow; the camera shakes either way.
    if (Scene* scene = battle.IsAttached() ? battle.GetGameObject().GetScene() : nullptr) {
        if (auto* flash = scene->FindComponent<ScreenEdgeFlash>(true)) flash->Flash(ScreenEdgeFlash::LoseColor, seconds);
    }
    Camera::Main().ShakeOnce(1.5f, 8.0f, 0.0f, 0.75f);
}

}  // namespace

// Opens the lose panel once per breach: while the lose or try-again panel is up the check returns
// early, even if an enemy still stands at the goal. The state is filled in a local and assigned
// whole, so nothing from an earlier loss is left in it.
void Battle::CheckForLoseCondition() {
    if (loseState_.visible || tryAgainState_.visible || !enemiesController_->HasEnemyReachedGoal()) return;
    const int i = waves_->GetWaveNumber();
    LoseState s;
    s.visible = true;
    s.waveIndex = i;
    s.loseTextTitle = "WAVE " + std::to_string(i + 1);
    s.showCheckpointButton = i != 0;
    s.showFirstWaveRetry = i == 0;
    const int interval = LoseState::rollBackWavesInterval;
    // The index counts from 0 and the text from 1. Were the interval 10, index 13 (wave 14) would
    // give 14 - 4 = "Wave 10", and indices 0 to 8 "Wave 1". UIEvent_LoseCheckpoint does the same
    // sum on the index, so the two must change together.
    s.checkpointText = i < interval - 1 ? "Wave 1" : "Wave " + std::to_string((i + 1) - ((i + 1) % interval));
    // Index 10 gives 10 / 40 * 100 = 25; index 5 gives 13, raised to 20; index 40 gives 100, held
    // at 99. The division is done in double, since whole numbers would give 0 below index 40.
    s.beatPlayersTarget = std::clamp(static_cast<int>(std::ceil(static_cast<double>(i) / 40.0 * 100.0)), 20, 99);
    const int highest = GetHighestWaveIndex();
    // Equalling the highest wave counts as a high score too, and the sound chosen below follows
    // the same split.
    s.newHighScore = i >= highest;
    s.prestigeAvailable = PrestigeProps::CanWarp(i);
    s.prestigeCupcakes = worldManager_ ? worldManager_->GetCupcakeReward(i) : 0;
    s.breachingKind = PictureKind(enemiesController_->EnemyTypeReachedGoal());
    // Asked of the pictured kind, not of the raw one that broke through, so flag and picture
    // agree.
    s.bossPicture = EnemyProps::IsBoss(s.breachingKind);
    loseState_ = s;
    // Nothing of the battle stays open under the lose panel, nor a tower selected.
    UIManager::Get().HideAllPanels();
    UIManager::Get().ClearSelectedTower();
    ClickListener_OnMissClick();
    if (tutorial_ != nullptr) tutorial_->HidePanel();
    HideReachWaveAndProtectBanners();
    PlaySound(i < highest ? "LoseGame" : "RewardPopup", false);
    FlashEdgeAndShake(*this, ScreenEdgeFlash::DefaultDuration);
    OnLose.Invoke();
}

// Rolls back to the last checkpoint at no cost. Hiding the panel first makes a second press do
// nothing, as the guard then fails.
void Battle::UIEvent_LoseCheckpoint() {
    if (!loseState_.visible) return;
    const int i = loseState_.waveIndex;
    loseState_.visible = false;
    ContinueGamePostRewind();
    enemiesController_->ResetEnemies();
    towersController_->SetupTowers();
    waves_->Reset();
    const int interval = LoseState::rollBackWavesInterval;
    // With an interval of 10, index 13 goes to 13 - 4 = 9, which is wave 10. The save comes after
    // this, so the record holds the rolled-back wave and not the lost one.
    SetWave(i < interval - 1 ? 0 : i - ((i + 1) % interval));
    SaveGameProgressState();
}

// The first wave is retried at once for free; later waves go on to the try-again panel with its
// price. Only the visible flag of the lose state is cleared, because closing that panel shows the
// same state again.
void Battle::UIEvent_LoseRetry() {
    if (!loseState_.visible) return;
    enemiesController_->ResetEnemies();
    loseState_.visible = false;
    if (loseState_.waveIndex == 0) {
        SetupWaveToRetry();
        ContinueGamePostRewind();
        return;
    }
    tryAgainState_.visible = true;
    // The price grows with the retry count: counts 0 and 1 both cost one increment, count 3 costs
    // three. Raising the count to at least 1 before the cast also keeps a negative one from
    // becoming a huge unsigned price.
    tryAgainState_.cost = static_cast<uint64_t>(std::max(1, retryWaveAttemp)) * TryAgainState::RetryWaveCostInc;
    RefreshTryAgain();
}

void Battle::RefreshTryAgain() {
    tryAgainState_.hardButtonUsable = Wallet::CanPay(Currency::Hard, tryAgainState_.cost);
}

// The balance may have changed since the panel opened, so usability is worked out anew and the
// payment itself has the last word. Nothing of the battle is touched until the price is taken.
void Battle::UIEvent_TryAgainHard() {
    if (!tryAgainState_.visible) return;
    RefreshTryAgain();
    if (!tryAgainState_.hardButtonUsable) return;
    if (!Wallet::Pay(Currency::Hard, tryAgainState_.cost)) return;
    SetupWaveToRetry();
    PlaySound("PurchaseSound", false);
    towersController_->SuperchargeAllTowers(2.5f, SuperchargeTimeRetryHard);
    ContinueGamePostRewind();
    tryAgainState_.visible = false;
}

void Battle::UIEvent_TryAgainAd() {
    if (!tryAgainState_.visible) return;
    // The wave is rewound and saved before the advert starts, so its end only has to lift the
    // pause, play the rewind and charge the towers.
    SetupWaveToRetry();
    tryAgainState_.visible = false;
    waitingForRetryAdvert_ = true;
    IsPaused = true;  // the advert holds the battle until it ends
    ads_->ShowRewardedVideo(AdsManager::retryPlacementId);
}

void Battle::UIEvent_TryAgainClose() {
    if (!tryAgainState_.visible) return;
    tryAgainState_.visible = false;
    loseState_.visible = true;
}

// Clearing the flag first means one advert resumes the battle once; a notice that comes while no
// retry is waiting is ignored.
void Battle::NotifyAdFinishedForRetryButton() {
    if (!waitingForRetryAdvert_) return;
    waitingForRetryAdvert_ = false;
    IsPaused = false;
    ContinueGamePostRewind();
    towersController_->SuperchargeAllTowers(2.5f, SuperchargeTimeRetryAd);
}

// Shared by the free, paid and advert retries. It raises the retry count, which sets the next
// price, so it must run once per retry and after the current price was worked out.
void Battle::SetupWaveToRetry() {
    ++retryWaveAttemp;
    enemiesController_->ResetEnemies();
    towersController_->SetupTowers();
    enemiesKilledCurrentWave = 0;
    waves_->RetryWave();
    // Counted after RetryWave, so the total belongs to the wave as it is set up again, and the
    // progress bar restarts from zero kills against it.
    totalEnemiesCurrentWave = waves_->GetTotalKillableEnemyCount();
    waveProgress_.SetProgress(0.0f);
    SaveGameProgressState();
}

void Battle::ContinueGamePostRewind() {
    PlaySound("VhsRewind", false);
    // The banner is handed over as a callback, which captures this battle, instead of being shown
    // straight away.
    vhsRewind_.Play([this] { ShowWaveBanner(); });
}

void Battle::OnRecipeProtectionAbsorbed() {
    FlashEdgeAndShake(*this, AbsorbedFlashSeconds);
}

void Battle::SetRecipeProtection(int mode) {
    // Only the lower bound is kept here; the upper limit is checked by BuyRecipeProtection before
    // it calls. The value is saved under the current world.
    recipeProtection_ = std::max(0, mode);
    ApplyShield();
    PersistentDataManager::Get().SaveProtectPanel(WorldSetup::WorldIndex(), recipeProtection_);
}

void Battle::ApplyShield() {
    // SetActive is called only when the shield's state really differs, so repeated calls cost
    // nothing.
    if (refs_.protectRecipe != nullptr && refs_.protectRecipe->ActiveSelf() != ShieldShown()) {
        refs_.protectRecipe->SetActive(ShieldShown());
    }
}

uint64_t Battle::GetRecipeProtectionCost() {
    return SaturatingToU64(EventManager::Get().GetRecipeShieldCost(static_cast<float>(protectRegularCost)));
}

bool Battle::CanBuyRecipeProtection() const {
    return recipeProtection_ < protectMaxHits && Wallet::CanPay(Currency::Hard, GetRecipeProtectionCost());
}

bool Battle::BuyRecipeProtection() {
    // The hit limit is tested before the payment, and the short circuit keeps a full shield from
    // being charged for. A failed payment leaves the protection as it was.
    if (recipeProtection_ >= protectMaxHits || !Wallet::Pay(Currency::Hard, GetRecipeProtectionCost())) return false;
    SetRecipeProtection(recipeProtection_ + 1);
    PlaySound("PurchaseSound", false);
    return true;
}

}  // namespace ok
