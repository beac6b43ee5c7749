#pragma once
// Turns the balance document's text into a usable tree: map, validate, then replace every type
// name by its enumeration value. Anything wrong gives no tree and never an exception.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "config/GameConfig.h"
#include "config/Types.h"
#include "platform/Log.h"

namespace ok {

class GameConfigReader {
public:
    template <class T>
    using NameMap = std::map<std::string, T, std::less<>>;

    // Names are matched exactly, case and all.
    static const NameMap<TowerType> TowerTypeMap;
    static const NameMap<EnemyType> EnemyTypeMap;
    static const NameMap<ItemType> ItemTypeMap;
    static const NameMap<ChestType> ChestTypeMap;
    static const NameMap<GameConfig::WaveData::BlendMode> BlendModeMap;

    // Bigger than any balance file we would write by hand or tool; a text past it is refused
    // before parsing.
    static constexpr std::size_t kMaxDocumentBytes = 16u << 20;

    static std::optional<GameConfig::Root> Load(std::string_view json);
    // The rules the readers of the tree rely on; a refusal logs what is wrong, except for a
    // missing or empty towers, enemies or worlds table, which fails quietly.
    static bool Validate(const GameConfig::Root& config);
    // Fills every derived field.
    static void PostProcess(GameConfig::Root& config);

    static TowerType TowerNameToType(std::string_view name) { return TypeNameToType(TowerTypeMap, name); }
    static EnemyType EnemyNameToType(std::string_view name) { return TypeNameToType(EnemyTypeMap, name); }
    static ItemType ItemTypeNameToType(std::string_view name) { return TypeNameToType(ItemTypeMap, name); }
    static ChestType ChestTypeNameToType(std::string_view name) { return TypeNameToType(ChestTypeMap, name); }
    static GameConfig::WaveData::BlendMode BlendModeNameToType(std::string_view name);
    // Every group spawns evenly spaced, whatever the document calls it.
    static DistributionType DistributionNameToType(std::string_view) { return DistributionType::Linear; }

    // An unknown or empty name warns and gives the value 0 of the enumeration.
    template <class T>
    static T TypeNameToType(const NameMap<T>& map, std::string_view name) {
        if (auto it = map.find(name); it != map.end()) return it->second;
        Log::Warning("TypeNameToType: couldn't find name: \"" + std::string(name) + "\"");
        return T{};
    }

    // The sub-type is a tower kind for a tower item, a chest kind for a chest item, else 0
    // (and then its name is not looked at).
    static void ProcessItemType(std::string_view typeName, std::string_view subTypeName, ItemType& itemType,
                                int& itemSubType);
};

}  // namespace ok
