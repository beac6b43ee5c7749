// The tower kinds' and bullet kinds' tables against everything they name: the shipped templates,
// the balance document, the sound library and the classes their factories make. A new row that
// forgets one of them fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioLibrary.h"
#include "bullets/BulletKinds.h"
#include "bullets/BulletTypeName.h"
#include "config/GameConfigReader.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/TemplateLibrary.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "towers/TowerKinds.h"
#include "towers/TowerTypeName.h"
#include "towers/kinds/AnimatedProjectileTower.h"
#include "towers/kinds/DonutLauncher.h"
#include "towers/kinds/KindsTestWorld.h"

namespace ok::test {
namespace {

bool IsSoundSlot(std::string_view slot) {
    const auto& names = AudioLibrary::SlotNames();
    return std::find(names.begin(), names.end(), slot) != names.end();
}

// A missing object or one without a sprite gives an empty view, so a template that lacks a part
// shows up as a mismatch with the row's art and not as a crash. The view refers to the sprite's
// own id, so it must not outlive the template.
std::string_view SpriteIdOf(const GameObject* object) {
    const Sprite* sprite = object != nullptr ? object->GetComponent<Sprite>() : nullptr;
    return sprite != nullptr ? std::string_view(sprite->id) : std::string_view{};
}

// Returned as a set so that one comparison with the names from the rows finds both a row without a
// template and a template without a row.
std::set<std::string_view> TemplatesOfGroup(std::string_view group) {
    std::set<std::string_view> names;
    TemplateLibrary& library = TemplateLibrary::Get();
    for (std::string_view name : library.Names()) {
        if (library.GroupOf(name) == group) names.insert(name);
    }
    return names;
}

// The class a kind's factory makes has to play the way its row says the kind attacks.
bool PlaysAsItsFamily(const Tower& tower, TowerFamily family) {
    const bool animated = dynamic_cast<const AnimatedProjectileTower*>(&tower) != nullptr;
    const bool bouncing = dynamic_cast<const DonutLauncher*>(&tower) != nullptr;
    switch (family) {
        // typeid of the reference gives the object's real class, so a subclass of Tower does not
        // pass as plain. The casts above are looser and accept anything derived from the named
        // class.
        case TowerFamily::Plain: return typeid(tower) == typeid(Tower);
        case TowerFamily::Animated: return animated;
        case TowerFamily::Bouncing: return bouncing;
        // Area kinds are recognised by what is left over: a class of their own that is neither
        // animated nor bouncing. A new family with its own base class would have to be excluded
        // here as well.
        case TowerFamily::Area: return typeid(tower) != typeid(Tower) && !animated && !bouncing;
        // No tower of a retired kind should exist, so reaching this with one is a failure.
        case TowerFamily::Retired: return false;
    }
    return false;
}

class KindTablesTest : public KindsTestWorld {
protected:
    void SetUp() override {
        // The bullet test reads the library without building a battle first, so the templates have
        // to be loaded here.
        TemplateLibrary::Get().EnsureLoaded();
        const std::optional<std::string> text = ReadWholeFile(AssetsFolder::File("game_config.json"));
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // config_ without checking it again.
        ASSERT_TRUE(text.has_value());
        config_ = GameConfigReader::Load(*text);
        ASSERT_TRUE(config_.has_value());
    }
    // The shipped balance document, kept apart from the inherited config that Build publishes.
    std::optional<GameConfig::Root> config_;
};

TEST_F(KindTablesTest, EveryTowerRowAgreesWithTheContentTheBalanceAndItsClass) {
    ASSERT_EQ(TowerKinds().size(), static_cast<std::size_t>(kTowerTypeCount));
    // Both sizes are settled before the loop, since it indexes the shipped list with each row's
    // enum value.
    ASSERT_EQ(config_->balance.towers.size(), TowerKinds().size());
    BuildKinds();
    TemplateLibrary& library = TemplateLibrary::Get();
    std::set<std::string_view> rowTemplates;
    std::vector<TowerType> buildable;
    int retired = 0;
    for (const TowerKind& kind : TowerKinds()) {
        SCOPED_TRACE(std::string(kind.name));
        const auto index = static_cast<std::size_t>(kind.type);
        // Addresses are compared, not contents: looking up a row's type must lead back to that
        // very row. Two rows with the same type would fail here.
        EXPECT_EQ(&TowerKindOf(kind.type), &kind);
        EXPECT_EQ(TowerTypeName(kind.type), kind.name);
        EXPECT_FALSE(kind.name.empty());
        // The balance document's name finds this row, and the shipped document has it in this place.
        EXPECT_EQ(GameConfigReader::TowerNameToType(kind.balanceName), kind.type);
        EXPECT_EQ(config_->balance.towers[index].type_name, kind.balanceName);

        // A retired row has neither pool nor factory, and creating its tower gives null. The
        // continue also keeps it out of both lists compared after the loop, so a leftover template
        // for it would be noticed.
        if (kind.Retired()) {
            ++retired;
            EXPECT_EQ(kind.poolSize, 0);
            EXPECT_EQ(kind.create, nullptr);
            EXPECT_EQ(towers->CreateTower(kind.type, {0.0f, 1.0f}, false, false), nullptr);
            continue;
        }
        EXPECT_GT(kind.poolSize, 0);
        buildable.push_back(kind.type);
        rowTemplates.insert(kind.templateName);
        const GameObject* prefab = library.Find("towers", kind.templateName);
        ASSERT_NE(prefab, nullptr) << "no template " << kind.templateName;
        EXPECT_EQ(SpriteIdOf(prefab->Find("Base")), kind.artId);

        for (std::string_view sound : {kind.fireSound, kind.loopSound, kind.strikeSound}) {
            if (!sound.empty()) {
                EXPECT_TRUE(IsSoundSlot(sound)) << sound;
            }
        }
        // Single sounds may be blank, as the loop above allows, but a kind with none of the three
        // would be silent.
        EXPECT_FALSE(kind.fireSound.empty() && kind.loopSound.empty() && kind.strikeSound.empty());

        if (kind.FiresBullets()) {
            const BulletKind& bullet = BulletKindOf(kind.bullet);
            EXPECT_TRUE(bullet.Pooled()) << bullet.name << " is fired but has no pool";
            EXPECT_NE(library.Find("bullets", bullet.templateName), nullptr) << bullet.templateName;
        }

        Tower* tower = towers->CreateTower(kind.type, {0.0f, 1.0f}, false, false);
        ASSERT_NE(tower, nullptr);
        EXPECT_EQ(tower->TowerType, kind.type);
        EXPECT_EQ(&tower->Kind(), &kind);
        EXPECT_TRUE(PlaysAsItsFamily(*tower, kind.family));
    }
    EXPECT_EQ(retired, 1) << "only the fast-forward kind is retired";
    // Compares element by element, so the buildable types must also come in the order of the
    // table.
    EXPECT_TRUE(std::ranges::equal(BuildableTowerTypes(), buildable));
    // Nothing in the towers' templates goes without a row.
    EXPECT_EQ(TemplatesOfGroup("towers"), rowTemplates);

    // One past the last type and −1 both get a fallback row without a factory, so a bad value can
    // be looked up and then recognised.
    const TowerKind& unknown = TowerKindOf(static_cast<TowerType>(kTowerTypeCount));
    EXPECT_TRUE(unknown.Retired());
    EXPECT_TRUE(unknown.name.empty());
    EXPECT_EQ(TowerKindOf(static_cast<TowerType>(-1)).create, nullptr);
}

TEST_F(KindTablesTest, EveryBulletRowAgreesWithTheContentAndTheTowersThatFireIt) {
    TemplateLibrary& library = TemplateLibrary::Get();
    // Gathered from the tower rows before the bullet rows are visited, because the pool check
    // below needs the full set.
    std::set<BulletType> fired;
    for (const TowerKind& kind : TowerKinds()) {
        if (kind.FiresBullets()) fired.insert(kind.bullet);
    }
    std::set<std::string_view> rowTemplates;
    for (const BulletKind& kind : kBulletKinds) {
        SCOPED_TRACE(std::string(kind.name));
        EXPECT_EQ(&BulletKindOf(kind.type), &kind);
        EXPECT_EQ(BulletTypeName(kind.type), kind.name);
        rowTemplates.insert(kind.templateName);
        const GameObject* prefab = library.Find("bullets", kind.templateName);
        ASSERT_NE(prefab, nullptr) << "no template " << kind.templateName;
        // The gatling's sprinkles are looks of their own, shown one per shot.
        if (kind.variants) {
            EXPECT_NE(prefab->Find("Variant0"), nullptr);
        } else {
            EXPECT_EQ(SpriteIdOf(prefab), kind.artId);
        }
        EXPECT_GE(kind.poolSize, 0);
        // Pools exactly for what the towers fire: nothing fired goes without, nothing else is made.
        EXPECT_EQ(kind.Pooled(), fired.contains(kind.type));

        // This check and the next work both ways: a row has its own logic exactly when its flight
        // is Own, and a positive arrival time exactly when it deals damage over time.
        EXPECT_EQ(kind.logic != nullptr, kind.flight == BulletFlight::Own);
        EXPECT_EQ(kind.arrival == BulletArrival::DamageOverTime, kind.arrivalSeconds > 0.0f);
        EXPECT_LE(kind.spinMin, kind.spinMax);
        // A bullet that flies in an arc has to name a landing effect and a known sound. Any other
        // flight must leave the effect blank and may not stun.
        if (kind.flight == BulletFlight::Arc) {
            EXPECT_EQ(library.GroupOf(kind.landingEffect), "effects") << kind.landingEffect;
            EXPECT_TRUE(IsSoundSlot(kind.landingSound)) << kind.landingSound;
        } else {
            EXPECT_TRUE(kind.landingEffect.empty());
            EXPECT_EQ(kind.stun.seconds, 0.0f) << "only a landing stuns";
        }
        // The resist values matter only for a row that stuns; a boss must resist at least as much
        // as an ordinary enemy.
        if (kind.stun.seconds > 0.0f) {
            EXPECT_GT(kind.stun.resist, 0.0f);
            EXPECT_GE(kind.stun.bossResist, kind.stun.resist);
        }
    }
    EXPECT_EQ(TemplatesOfGroup("bullets"), rowTemplates);
    EXPECT_TRUE(BulletKindOf(static_cast<BulletType>(kBulletTypeCount)).name.empty());
}

}  // namespace
}  // namespace ok::test
