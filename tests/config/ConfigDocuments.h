#pragma once
// Balance documents for the config tests: a small document that passes every rule, which a
// test then breaks in one place.
#include <array>
#include <string>

#include <nlohmann/json.hpp>

namespace ok::test {

// The document's tower and enemy names in TowerType / EnemyType order, written out here rather
// than taken from the reader so that a slip in the reader's tables shows.
extern const std::array<const char*, 13> kTowerNames;
extern const std::array<const char*, 39> kEnemyNames;

// Towers, enemies, ten daily rewards, three cards and three worlds of two keyframes and a
// modifier each.
nlohmann::json ValidDocument(const std::string& name = "Test balance", long long timestamp = 1'772'719'629);

inline std::string Text(const nlohmann::json& document) { return document.dump(); }

}  // namespace ok::test
