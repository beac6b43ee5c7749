#pragma once
// The balance tree: every tuning number of the game, read from the balance document.
//
// The records live in namespace ok::GameConfig with the document's own snake_case keys as field
// names. The document's root object is GameConfig::Root: C++ cannot give a namespace and a class
// the same name in one scope, and the records are always written with their namespace
// (GameConfig::Tower, GameConfig::Root), so "Root" reads as "the whole document".
//
// Fields marked derived are enumeration values that loading fills from the neighbouring name
// field. Nothing writes into a published tree (see GameConfigManager).
#include "config/records/Balance.h"
#include "config/records/Card.h"
#include "config/records/DailyReward.h"
#include "config/records/Enemy.h"
#include "config/records/Reward.h"
#include "config/records/Root.h"
#include "config/records/Tower.h"
#include "config/records/TowerSpot.h"
#include "config/records/WaveData.h"
#include "config/records/WaveEnemyData.h"
#include "config/records/World.h"
