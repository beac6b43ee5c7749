/*
 * Runs the standing towers from placement to removal. CreateTower takes a tower and its pooled
 * view from the factory and adds it to the list; Update then steps each tower, picks its target
 * and lets it aim and fire; SellTower and ClearTowers give the view back before the tower is
 * destroyed. Init must come first, because it supplies the factory, enemies and bullets these
 * steps use. Player actions check that the tower is still in the list, then take payment, and
 * change the tower only if the payment succeeds.
 */
#include "towers/TowersController.h"

#include <algorithm>
#include <limits>

#include "bullets/BulletsController.h"
#include "cards/CardsManager.h"
#include "economy/CoinsManager.h"
#include "economy/Wallet.h"
#include "core/SaturatingMath.h"
#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "meta/WorldSetup.h"
#include "towers/ITowersFeedback.h"
#include "towers/Tower.h"
#include "towers/TowerProps.h"
#include "towers/TowerView.h"
#include "towers/TowerSpot.h"
#include "towers/TowerSpotManager.h"
#include "towers/TowersRandom.h"

namespace ok {
// Constructor and destructor are defined here because destroying the list of unique_ptr needs the
// complete Tower, which the header only declares.
TowersController::TowersController() = default;
TowersController::~TowersController() = default;

void TowersController::Init(GameObject& towersParent, EnemiesController& enemies, BulletsController& bullets,
                            TowerSpotManager& spots) {
    Init(towersParent, enemies, static_cast<IBulletsController&>(bullets), &spots, nullptr);
}

void TowersController::Init(GameObject& towersParent, EnemiesController& enemies, IBulletsController& bullets,
                            TowerSpotManager* spots, TowerFactory::TemplateFinder findTemplate) {
    towers.clear();
    factory_.Init(towersParent, bullets, *this, findTemplate);
    enemiesController = &enemies;
    bulletsController = &bullets;
    towerSpotManager = spots;
}

void TowersController::SetFeedback(ITowersFeedback* feedback) {
    feedback_ = feedback;
    // Towers hold the feedback pointer themselves, so those already standing must get the new one;
    // CreateTower hands it to later ones.
    for (auto& tower : towers) tower->SetFeedback(feedback);
}

void TowersController::PlaySound(const char* slot) const {
    if (feedback_ != nullptr) feedback_->PlaySound(slot);
}

std::vector<std::unique_ptr<Tower>>::iterator TowersController::Find(const Tower* tower) {
    // Only addresses are compared, so a pointer to a tower already destroyed is not dereferenced
    // here.
    return std::find_if(towers.begin(), towers.end(), [tower](const auto& t) { return t.get() == tower; });
}

bool TowersController::Owns(const Tower* tower) const {
    return tower != nullptr &&
           std::any_of(towers.begin(), towers.end(), [tower](const auto& t) { return t.get() == tower; });
}

Tower* TowersController::CreateTower(TowerType towerType, Vec2 position, bool goldMode, bool animateBuild) {
    std::unique_ptr<Tower> tower = factory_.Create(towerType);
    if (tower == nullptr) return nullptr;
    ok::TowerView& view = *tower->TowerView;
    // Only x and y come from the caller; the view keeps its own depth.
    const float depth = view.GetTransform().Position().z;
    view.GetTransform().SetPosition({position.x, position.y, depth});
    // A pooled view may carry its previous owner's looks.
    view.SetGoldMode(goldMode);
    view.SetStunnedMode(false);
    view.SetChargeMode(false);
    view.ResetAnimation();
    // Two draws per tower, x before y. Adding, dropping or swapping draws would change what a
    // replayed battle gets from the same random source.
    const float x = RandomRange(random_, -1.0f, 1.0f);
    const float y = RandomRange(random_, -1.0f, 1.0f);
    tower->Aim({x, y});
    tower->SetFeedback(feedback_);
    // Taken before the move, which leaves the local pointer empty. The tower itself stays at the
    // same address when the list grows.
    Tower* placed = tower.get();
    towers.push_back(std::move(tower));
    if (animateBuild) placed->PlayBuildFX();
    return placed;
}

void TowersController::SellTower(Tower* tower) {
    auto it = Find(tower);
    if (it == towers.end()) return;
    // Coins fly from the tower to the counter.
    const Vec2 canvas = Camera::Main().WorldToCanvas(tower->Position());
    // The count still includes the tower being sold.
    const uint64_t refund = TowerProps::SellPrice(*tower, GetNumTowersPlaced());
    CoinsManager::Get().AddSoftCoins(canvas, refund);
    // Silencing, forgetting and returning the view all need the living tower, so they come before
    // the erase, after which the caller's pointer is dangling.
    tower->SilenceTower();
    if (enemiesController != nullptr) enemiesController->ForgetTower(tower);
    factory_.Return(tower->TowerType, tower->TowerView);
    towers.erase(it);
    PlaySound("PurchaseSound");
}

void TowersController::UpgradeTower(Tower* tower) {
    if (!Owns(tower)) return;
    // Worked out once, before the level rises, so the amount paid is the amount added to
    // TotalCost.
    const uint64_t cost = GetTowerUpgradeCost(*tower);
    if (!Wallet::Pay(Currency::Soft, cost)) return;
    if (tower->Level < std::numeric_limits<int32_t>::max()) ++tower->Level;
    // Saturates at the largest value instead of wrapping round to a small one.
    tower->TotalCost = SaturatingAdd(tower->TotalCost, cost);
    tower->PlayUpgradeFX();
    if (feedback_ != nullptr) feedback_->OnTowerUpgraded(tower->Level);
}

void TowersController::ChargeTower(Tower* tower) {
    if (!Owns(tower)) return;
    if (!Wallet::Pay(Currency::Hard, GetTotalSuperchargingCosts())) return;
    // Adds to whatever charge is left. With a card factor of 1.5 a purchase gives 1.5 × 900 = 1350
    // seconds.
    tower->ChargeTime += CardsManager::Get().GetWorldMod(WorldSetup::World(), WorldPropertyType::Supertime) *
                         kSuperchargeSeconds;
    tower->PlayChargeFX();
    if (feedback_ != nullptr) feedback_->OnSuperchargeBought();
    PlaySound("PurchaseSound");
    PlaySound("BoostSound");
}

void TowersController::ChargeTower(Tower* tower, float chargeTime) {
    // Written as a negated comparison so that NaN is refused along with zero and negative times.
    // No card factor is applied to the time given here.
    if (!Owns(tower) || !(chargeTime > 0.0f)) return;
    tower->ChargeTime += chargeTime;
    tower->PlayChargeFX();
    PlaySound("BoostSound");
}

uint64_t TowersController::GetTowerUpgradeCost(const Tower& tower) const {
    const float mod = CardsManager::Get().GetTowerMod(tower.TowerType, TowerPropertyType::UpgradeCost);
    // The card factor scales the listed price: 0.5 on a price of 100 gives 50.
    return SaturatingToU64(mod * static_cast<float>(TowerProps::UpgradePrice(tower)));
}

uint64_t TowersController::GetTotalSuperchargingCosts() const {
    // Feedback, when set, may change the base price; without it the price is 5.
    const float cost = feedback_ != nullptr ? feedback_->GetSuperchargeCost(kSuperchargePrice) : kSuperchargePrice;
    return SaturatingToU64(cost);
}

float TowersController::GetTowerRange(const Tower& tower) const {
    return CardsManager::Get().GetTowerMod(tower.TowerType, TowerPropertyType::Range) * TowerProps::Range(tower);
}

float TowersController::GetTowerKillRewardMod(const Tower* tower) const {
    // No tower gives the neutral factor 1, so the reward is left as it is.
    if (tower == nullptr) return 1.0f;
    return CardsManager::Get().GetTowerMod(tower->TowerType, TowerPropertyType::KillReward);
}

int32_t TowersController::GetNumTowersOfType(TowerType type) const {
    return static_cast<int32_t>(
        std::count_if(towers.begin(), towers.end(), [type](const auto& t) { return t->TowerType == type; }));
}

float TowersController::GetTotalTowerDPS() const {
    float total = 0.0f;
    // Only kind and level go in, so a tower's current stun or charge does not change the total.
    for (const auto& t : towers) total += TowerProps::DPS(t->TowerType, t->Level);
    return total;
}

void TowersController::Update(float battleDeltaTime, float deltaTime, bool fastForwardMode) {
    if (enemiesController == nullptr || bulletsController == nullptr) return;
    // A negative, infinite or NaN step counts as no time, so it cannot spoil the timers of the
    // towers.
    if (!std::isfinite(battleDeltaTime) || battleDeltaTime < 0.0f) battleDeltaTime = 0.0f;
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f) deltaTime = 0.0f;
    EnemiesController& enemies = *enemiesController;
    // The size is read on every pass and the reference is to the tower object, not to its list
    // slot, so both stay good if a call in the loop appends a tower.
    for (std::size_t i = 0; i < towers.size(); ++i) {
        Tower& tower = *towers[i];
        tower.UpdateTower(battleDeltaTime, deltaTime, fastForwardMode, enemies);
        // Chosen afresh every frame: the target changes as soon as another enemy ranks higher.
        Enemy* target = enemies.GetEnemy(tower.Position(), GetTowerRange(tower), tower.TargetMode, tower.TowerType);
        if (tower.StunnedDuration <= 0.0f) {
            tower.StunnedDuration = 0.0f;
            tower.TowerView->SetStunnedMode(false);
        }
        // The schedule is cleared before the charge is given, so it is used up even when the time
        // to add is zero and ChargeTower refuses it.
        if (tower.autoChargeTime <= 0.0f) {
            const float toAdd = tower.superchargeTimeToAdd;
            tower.autoChargeTime = Tower::kNoAutoCharge;
            tower.superchargeTimeToAdd = 0.0f;
            ChargeTower(&tower, toAdd);
        }
        // Set after the scheduled charge, so the glow appears in the same frame as the charge.
        tower.TowerView->SetChargeMode(tower.ChargeTime > 0.0f);
        // A stunned tower reports no target and neither aims nor fires, though a target was looked
        // up for it.
        tower.CurrentTarget = tower.StunnedDuration <= 0.0f ? target : nullptr;
        if (target != nullptr && tower.StunnedDuration <= 0.0f) {
            // Aiming comes first, so the tower has been turned to this frame's target before it
            // fires.
            tower.Aim(target->GetPosition());
            tower.Fire(target, *bulletsController, enemies, *this);
        }
    }
}

void TowersController::SilenceTowerSounds() {
    for (auto& t : towers) t->SilenceTower();
}

void TowersController::PauseTowerAnimations() {
    for (auto& t : towers) t->PauseAnimation();
}

void TowersController::SetupTowers() {
    for (auto& t : towers) t->SetupTower();
}

void TowersController::SuperchargeAllTowers(float delay, float superchargeTime) {
    for (std::size_t i = 0; i < towers.size(); ++i) {
        // i counts from 0, hence the + 1: with a delay of 2 s the first tower charges after 2.1 s
        // and the second after 2.2 s. A new call replaces a schedule still waiting.
        towers[i]->autoChargeTime = delay + static_cast<float>(i + 1) * kSuperchargeStagger;
        towers[i]->superchargeTimeToAdd = superchargeTime;
    }
}

void TowersController::StunTowersInRange(Vec2 position, float range, float duration) {
    const float rangeSq = range * range;
    for (auto& t : towers) {
        // Squared lengths save the square root. With range 3 the limit is 9: a tower 2 across and
        // 2 up has 8 and is stunned, while one exactly 3 away is not.
        if ((t->Position() - position).SqrLength() < rangeSq) {
            t->TowerView->SetStunnedMode(true);
            // Replaces the time left rather than adding to it, so a shorter stun can cut a longer
            // one.
            t->StunnedDuration = duration;
            t->SilenceTower();
        }
    }
    // Plays once per call, however many towers were hit, even none.
    PlaySound("BossStunSound");
}

void TowersController::ClearTowers() {
    for (auto& t : towers) {
        if (towerSpotManager != nullptr) {
            // The spot is found by the tower's pointer, so it is cleared while the tower still
            // exists. SellTower leaves this step to its caller.
            if (TowerSpot* spot = towerSpotManager->FindTowerSpotByTower(t.get())) spot->ClearTower();
        }
        t->SilenceTower();
        if (enemiesController != nullptr) enemiesController->ForgetTower(t.get());
        factory_.Return(t->TowerType, t->TowerView);
    }
    // The list is emptied only after the loop, as clearing it destroys the towers the loop works
    // on.
    towers.clear();
}

}  // namespace ok
