#pragma once
// Special enemies on a small straight path, (0, 0) to (20, 0), made from the shipped enemy
// templates (so views, clips and events are the game's own) over a balance where every kind
// walks 1 unit/s with 100 health. Frames run as the battle runs them: the simulation step at
// 1.25 x the real frame time, then each enemy's own frame with the battle's flags set.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/EnemyTemplateName.h"
#include "bullets/IBulletsController.h"
#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "enemies/EnemyViewBase.h"
#include "enemies/IEnemyLogic.h"
#include "enemies/IEnemiesBattle.h"
#include "enemies/WalkablePath.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/TemplateLibrary.h"
#include "support/EnemyBalanceFixture.h"
#include "towers/Tower.h"
#include "towers/TowersController.h"

namespace ok::test {

class LogicBattle final : public IEnemiesBattle {
public:
    int GetRecipeProtection() const override { return 0; }
    void SetRecipeProtection(int) override {}
    void IncreaseTotalEnemyCount() override { ++extraEnemies; }
    bool UIShouldPauseGame() const override { return uiPauses; }
    void PlaySound(std::string_view slot, bool) override { sounds.emplace_back(slot); }
    void OnRecipeProtectionAbsorbed() override {}

    int Count(std::string_view slot) const {
        int n = 0;
        for (const std::string& s : sounds) n += s == slot ? 1 : 0;
        return n;
    }

    int extraEnemies = 0;
    bool uiPauses = false;
    std::vector<std::string> sounds;
};

class NoBullets final : public IBulletsController {
public:
    Bullet* SpawnBullet(Enemy*, Vec2, Vec2, float, float, float, float, BulletType, Tower*) override { return nullptr; }
    void PlayScaleShockwave(Vec3) override {}
};

class LogicFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kSpeed = 1.25f;
    static constexpr float kStep = kFrame * kSpeed;  // simulation seconds per frame

    LogicFixture() {
        Enemy::ResetStatics();
        Camera::Main().Reset();
        for (int i = 0; i < kEnemyTypeCount; ++i) {
            const auto type = static_cast<EnemyType>(i);
            const GameObject* prefab = TemplateLibrary::Get().Find("enemies", EnemyTemplateName(type));
            if (prefab != nullptr) spawner.AddEnemyType(type, *prefab, container, 2);
        }
        ctrl.Init(spawner, path, &battle);
        ctrl.SetRandom(&rng);
        ctrl.OnEnemyKilled.Add([this](Enemy*, Tower*) { ++kills; });
    }
    ~LogicFixture() override {
        Enemy::ResetStatics();
        Camera::Main().Reset();
    }

    // A grown enemy of the kind on the path line at that distance.
    Enemy& Spawn(EnemyType type, float distance, bool immediately = true) {
        Enemy* enemy = ctrl.SpawnEnemy(type, 1, 1.0f, false, immediately);
        EXPECT_NE(enemy, nullptr);
        enemy->randomPositionOffset = {};
        enemy->distance = distance;
        enemy->SetPosition(path.GetCoordinates(distance));
        return *enemy;
    }

    // between runs after the simulation step, before the enemies' own frame.
    template <class Between>
    void Frame(Between between) {
        Enemy::updateLogic() = false;
        ctrl.Update(kStep);
        between();
        Enemy::updateLogic() = true;
        Enemy::updateSpeed() = kSpeed;
        ctrl.UpdateEnemiesFrame(kFrame);
        simTime += kStep;
    }
    void Frame() {
        Frame([] {});
    }
    // Frames until that much simulation time has passed.
    void Run(float seconds) {
        const float until = simTime + seconds;
        while (simTime < until) Frame();
    }
    // Frames until the condition holds (true) or the time runs out (false).
    template <class Condition>
    bool RunUntil(Condition condition, float maxSeconds) {
        const float until = simTime + maxSeconds;
        while (simTime < until) {
            Frame();
            if (condition()) return true;
        }
        return false;
    }

    // A towers controller over the shipped tower templates, for the stomp.
    TowersController& Towers() {
        if (!towers_) {
            towers_ = std::make_unique<TowersController>();
            towers_->Init(towersParent, ctrl, noBullets, nullptr,
                          [](std::string_view name) { return TemplateLibrary::Get().Find("towers", name); });
            ctrl.SetTowersController(towers_.get());
        }
        return *towers_;
    }

    static Animator* AnimatorOf(Enemy& enemy, std::string_view child) {
        GameObject* object = child.empty() ? &enemy.GetGameObject() : enemy.GetGameObject().Find(child);
        return object != nullptr ? object->GetComponent<Animator>() : nullptr;
    }

    BalanceScope balance;
    GameObject container{"Enemies"};
    GameObject towersParent{"Towers"};
    EnemySpawner spawner;
    std::vector<Vec2> nodes{{0, 0}, {20, 0}};
    WalkablePath path{nodes};
    LogicBattle battle;
    NoBullets noBullets;
    Random rng{4321};
    EnemiesController ctrl;
    std::unique_ptr<TowersController> towers_;
    float simTime = 0;
    int kills = 0;
};

}  // namespace ok::test
