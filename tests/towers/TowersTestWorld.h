/*
 * Builds a whole battle in memory so that a test can place enemies, advance time by hand and read
 * back what the towers did. MakeConfig gives each tower type and each enemy type plain, equal
 * numbers; a test edits these or the pool sizes first and then calls Build, which publishes the
 * document and wires the controllers together. After that, EnemyAt supplies targets and Step moves
 * time on. Shots end up in a recorder or in a real bullets controller, as Build's first argument
 * says. Balance, coins, cards and the template table are shared statics, so TearDown has to reset
 * them before the next battle.
 */
#pragma once
// A small battle for the tower and bullet tests: a balance document built in code, a straight
// path along y = 0 from x = −5 to x = 5, standing enemies placed at chosen distances, tower
// views and bullets from plain templates, and recorders for bullets and sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bullets/Bullet.h"
#include "bullets/BulletSpawner.h"
#include "bullets/BulletsController.h"
#include "bullets/IBulletsController.h"
#include "cards/CardsManager.h"
#include "config/GameConfigManager.h"
#include "economy/CoinsManager.h"
#include "economy/Resources.h"
#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "enemies/WalkablePath.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "meta/WorldSetup.h"
#include "towers/ITowersFeedback.h"
#include "towers/Tower.h"
#include "towers/TowerTypeName.h"
#include "towers/TowersController.h"

namespace ok::test {

// Templates by name for the factories' finders (plain functions, hence a static table).
inline std::map<std::string, const GameObject*, std::less<>>& TemplateTable() {
    // The table holds bare pointers to objects owned by the fixture's templates vector, so the two
    // have to be emptied together. The transparent std::less<> lets find take a string_view
    // without building a string.
    static std::map<std::string, const GameObject*, std::less<>> table;
    return table;
}
// An unknown name gives null and leaves the table as it was, where operator[] would add an entry.
inline const GameObject* FindTestTemplate(std::string_view name) {
    auto it = TemplateTable().find(name);
    return it == TemplateTable().end() ? nullptr : it->second;
}

// One recorded shot. The fields stand in the order of SpawnBullet's parameters, because the
// recorder fills them by position: swapping two of the floats here would still compile, but would
// mix up, say, speed and damage.
struct SpawnCall {
    EnemyHandle target;
    Vec2 direction;
    Vec2 position;
    float speed = 0;
    float damage = 0;
    float range = 0;
    float splash = 0;
    BulletType type = BulletType::Cookie;
    Tower* tower = nullptr;
};

// Records what towers fire instead of flying it.
class RecordingBullets : public IBulletsController {
public:
    Bullet* SpawnBullet(Enemy* target, Vec2 direction, Vec2 position, float speed, float damage, float range,
                        float splash, BulletType type, Tower* tower) override {
        calls.push_back({EnemyHandle(target), direction, position, speed, damage, range, splash, type, tower});
        // There is no bullet to hand back in this mode, so the caller gets null.
        return nullptr;
    }
    void PlayScaleShockwave(Vec3) override {}
    std::vector<SpawnCall> calls;
};

class RecordingFeedback : public ITowersFeedback {
public:
    void PlaySound(std::string_view slot) override { sounds.emplace_back(slot); }
    void OnTowerUpgraded(int newLevel) override { upgradedTo.push_back(newLevel); }
    void OnSuperchargeBought() override { ++superchargesBought; }
    // With costFactor at 0.5, a base cost of 100 comes back as 50.
    [[nodiscard]] float GetSuperchargeCost(float baseCost) const override { return baseCost * costFactor; }
    [[nodiscard]] int Count(std::string_view slot) const {
        int n = 0;
        for (const auto& s : sounds) n += s == slot ? 1 : 0;
        return n;
    }
    std::vector<std::string> sounds;
    std::vector<int> upgradedTo;
    int superchargesBought = 0;
    float costFactor = 1.0f;
};

// A hit may be critical (five times the damage); both count as that hit.
inline ::testing::AssertionResult IsHitOf(float lost, float expected) {
    // The tolerance grows with the expected damage but is at least 0.001. For 10 expected it is
    // 0.01, so 9.995 passes as a plain hit; a critical one may be off by 0.05, so 50.04 passes as
    // well.
    const float tolerance = 1e-3f * std::max(1.0f, expected);
    if (std::fabs(lost - expected) <= tolerance || std::fabs(lost - 5.0f * expected) <= 5.0f * tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "lost " << lost << ", expected " << expected << " (or 5x)";
}

class TowersTestWorld : public ::testing::Test {
protected:
    static constexpr float kPathStartX = -5.0f;

    // Cookies carry a particle trail.
    bool cookieTrail = false;
    // Toasts carry a "Shot" clip that releases them after this many seconds (0: none).
    float toastHold = 0.0f;
    // Used by Build for the Devil pool, so a change has to come before that call; the boss pool is
    // fixed at one.
    int enemyPoolSize = 4;
    // Per bullet type, and without effect unless Build is asked for real bullets.
    int bulletPoolSize = 4;
    // The balance document; tests change it before Build().
    std::shared_ptr<GameConfig::Root> config = MakeConfig();

    static std::shared_ptr<GameConfig::Root> MakeConfig() {
        auto root = std::make_shared<GameConfig::Root>();
        root->balance.towers.resize(kTowerTypeCount);
        for (int i = 0; i < kTowerTypeCount; ++i) {
            GameConfig::Tower& t = root->balance.towers[static_cast<std::size_t>(i)];
            // Entry i describes the type with enum value i. Tests count on this when they index
            // the list with a cast TowerType.
            t.type = static_cast<TowerType>(i);
            t.type_name = std::string(TowerTypeName(t.type));
            t.name = t.type_name;
            t.price = 30;
            t.price_scale = 10;
            t.range = 2.0f;
            t.damage = 10.0f;
            t.damage_scale = 5.0f;
            t.reload = 1.0f;
            t.bullet_speed = 5.0f;
            t.hit_limit = 1;
            t.max_number = 5;
            t.splash = 1.0f;
            t.world_unlock = 1;
        }
        root->balance.enemies.resize(kEnemyTypeCount);
        for (auto& e : root->balance.enemies) {
            e.health = 1000.0f;
            e.speed = 0.0f;
        }
        root->balance.worlds.resize(kWorldCount);
        return root;
    }

    void SetUp() override {
        WorldSetup::SetWorld(WorldType::World1);
        Enemy::ResetStatics();
    }

    void TearDown() override {
        // Controllers go before the spawners and enemies they were given by reference, then the
        // scene tree, then the templates with the table that points to them. Each line also works
        // on a battle that was not built, since resetting an empty pointer does nothing; tests
        // that tear down by hand between kinds need that. The config and the recorders are left as
        // they are, so edits and recorded shots carry over within one test.
        bullets.reset();
        towers.reset();
        enemies.reset();
        bulletSpawner.reset();
        enemySpawner.reset();
        root.reset();
        templates.clear();
        TemplateTable().clear();
        CoinsManager::Reset();
        Resources::ResetForTests();
        CardsManager::ResetInstance();
        GameConfigManager::Reset();
    }

    GameObject& MakeTemplate(const std::string& name) {
        // The vector owns the object through a pointer, so the returned reference stays good when
        // later templates make the vector grow.
        templates.push_back(std::make_unique<GameObject>(name));
        GameObject& t = *templates.back();
        TemplateTable()[name] = &t;
        return t;
    }

    // Publishes the document and builds enemies, bullets (real or recorded) and towers.
    void Build(bool realBullets = false, Vec2 pathFrom = {kPathStartX, 0.0f}, Vec2 pathTo = {5.0f, 0.0f}) {
        // The document is published before any controller exists, so nothing built below can start
        // from an earlier balance.
        GameConfigManager::Publish(config);
        CardsManager::ResetInstance();
        Resources::ResetForTests();
        CoinsManager::Reset();

        root = std::make_unique<GameObject>("Battle");
        GameObject& enemiesParent = root->CreateChild("Enemies");
        GameObject& towersParent = root->CreateChild("Towers");
        GameObject& bulletsParent = root->CreateChild("Bullets");

        GameObject& devil = MakeTemplate("Devil");
        devil.AddComponent<Collider2D>().radius = 0.25f;
        GameObject& boss = MakeTemplate("BossTrex");
        boss.AddComponent<Collider2D>().radius = 0.5f;
        for (int i = 0; i < kTowerTypeCount; ++i) {
            // The retired type gets no template. The others get a bare object without an animator,
            // which the test for missing animation events relies on.
            if (i != static_cast<int>(TowerType::FastForward_Deprecated)) {
                MakeTemplate(std::string(TowerTypeName(static_cast<TowerType>(i))));
            }
        }
        for (const char* name : {"Cookie", "IceCream", "RollingPin", "RadioactiveGoo", "Toast", "Donut", "Gatling", "Maple"}) {
            MakeTemplate(name).AddComponent<Collider2D>().radius = 0.05f;
        }
        // The cast is allowed because MakeTemplate created the object as non-const; only the
        // table's pointer is const. The trail is added before the template goes to the bullet
        // spawner below.
        if (cookieTrail) const_cast<GameObject*>(FindTestTemplate("Cookie"))->AddComponent<ParticleEmitter>();
        if (toastHold > 0.0f) {
            // The toast waits in the toaster until its "Shot" clip lets it go.
            AnimationClip idle{"Idle", 1.0f, true, 1.0f, {}, ""};
            AnimationClip shot{"Shot", 1.0f, false, 1.0f, {{toastHold, "UnfreezeToastBullet"}}, ""};
            const_cast<GameObject*>(FindTestTemplate("Toast"))
                ->AddComponent<Animator>()
                .SetController(std::make_shared<AnimatorController>(std::vector<AnimationClip>{idle, shot}, "Idle"));
        }
        MakeTemplate("Dizzy");
        MakeTemplate("IceCreamSplash");
        MakeTemplate("MapleSplash");

        // The default path is 10 units long, so distance 5 is its middle, the world origin.
        const Vec2 nodes[] = {pathFrom, pathTo};
        path = WalkablePath(nodes);
        enemySpawner = std::make_unique<EnemySpawner>();
        enemySpawner->AddEnemyType(EnemyType::Devil, devil, enemiesParent, enemyPoolSize);
        enemySpawner->AddEnemyType(EnemyType::BossTrex, boss, enemiesParent, 1);
        enemies = std::make_unique<EnemiesController>();
        enemies->Init(*enemySpawner, path, nullptr);

        if (realBullets) {
            bulletSpawner = std::make_unique<BulletSpawner>();
            for (const char* name : {"Cookie", "IceCream", "RollingPin", "RadioactiveGoo", "Toast", "Donut", "Gatling", "Maple"}) {
                for (int b = 0; b < kBulletTypeCount; ++b) {
                    // The list holds names, so the enum value is found by comparing each type's
                    // name; a type that matches none of them gets no pool.
                    if (BulletTypeName(static_cast<BulletType>(b)) == name) {
                        bulletSpawner->AddBulletType(static_cast<BulletType>(b), *FindTestTemplate(name), bulletsParent, bulletPoolSize);
                    }
                }
            }
            bullets = std::make_unique<BulletsController>();
            bullets->Init(*bulletSpawner, *enemies, &bulletsParent, &FindTestTemplate);
        }
        towers = std::make_unique<TowersController>();
        // The cast gives both arms of the choice the same interface type, without which it would
        // not compile. The real controller is dereferenced only when it was built just above.
        IBulletsController& shooter = realBullets ? static_cast<IBulletsController&>(*bullets) : recorded;
        towers->Init(towersParent, *enemies, shooter, nullptr, &FindTestTemplate);
        towers->SetFeedback(&feedback);
        // Enemies and bullets were needed to set up the towers, so their links back to the towers
        // can only be made now.
        enemies->SetTowersController(towers.get());
        if (bullets) {
            bullets->SetTowersController(towers.get());
            bullets->SetFeedback(&feedback);
        }
    }

    // A standing enemy of the kind at that distance along the path (on the path line itself).
    Enemy* EnemyAt(float distance, float health = 1000.0f, EnemyType type = EnemyType::Devil) {
        Enemy* e = enemies->SpawnEnemy(type, 1, 1.0f, false, true);
        EXPECT_NE(e, nullptr);
        // Without the random offset the enemy stands exactly on the path line, so distance 5.9
        // means (0.9, 0) and tests can work out ranges and angles.
        e->randomPositionOffset = {};
        e->distance = distance;
        // Both values change together, so the enemy counts as unhurt at the chosen health.
        e->health = e->startHealth = health;
        Place(*e);
        return e;
    }
    void Place(Enemy& e) {
        // Current and next position get the same point, so no movement is left over from where the
        // enemy stood before.
        e.SetPosition(path.GetCoordinates(e.distance));
        e.SetNextPosition(path.GetCoordinates(e.distance));
    }
    // The x of a distance along the default path.
    static float XAt(float distance) { return kPathStartX + distance; }

    void SetCoins(uint64_t soft, uint64_t hard) {
        // The balances are written first and the manager is reset and initialised after them, so
        // it starts from the new sums. Build resets both, so this call belongs after it.
        Resources::Get().SetSoft(soft);
        Resources::Get().SetHard(hard);
        CoinsManager::Reset();
        CoinsManager::Get().Init();
    }

    // Steps enemies, towers and bullets as the battle does.
    void Step(float battleDt, float realDt, bool fastForward = false) {
        // Enemies go first, so towers aim at where they are in this step. Bullets go last, so a
        // shot fired in this step already exists when they are updated.
        enemies->Update(battleDt);
        towers->Update(battleDt, realDt, fastForward);
        if (bullets) bullets->Update(battleDt);
    }

    std::vector<std::unique_ptr<GameObject>> templates;
    std::unique_ptr<GameObject> root;
    WalkablePath path;
    std::unique_ptr<EnemySpawner> enemySpawner;
    std::unique_ptr<EnemiesController> enemies;
    std::unique_ptr<BulletSpawner> bulletSpawner;
    std::unique_ptr<BulletsController> bullets;
    std::unique_ptr<TowersController> towers;
    RecordingBullets recorded;
    RecordingFeedback feedback;
};

}  // namespace ok::test
