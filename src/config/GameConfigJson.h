/*
 * Lists, record by record, the fields that take part in the mapping between the balance tree and
 * its JSON. The records run from the inside out: WaveEnemyData comes before WaveData, WaveData
 * before World, World before Balance and Balance before Root.
 */
#pragma once
// How the balance records map to the document's JSON (see ConfigJson). Included by the reader,
// and by tests and tools that write documents from records.
#include "config/ConfigJson.h"
#include "config/GameConfig.h"

namespace ok::GameConfig {

// The lists name derived fields such as type next to their source type_name. Whatever a document
// holds for a derived field doesn't last, because GameConfigReader::PostProcess assigns it again
// from the name. A new derived field needs a matching assignment there.
OK_CONFIG_RECORD(Tower, type_name, type, name, description, price, range, damage, reload, bullet_speed,
                 damage_scale, price_scale, hit_limit, duration, world_unlock, wave_unlock, max_number,
                 pieces_unlock, rc_unlock, splash)

OK_CONFIG_RECORD(Enemy, type_name, type, name, speed, health, reward, health_scale, reward_scale)

OK_CONFIG_RECORD(Card, tower_range, tower_upgrade_cost, tower_reward, enemy_healh, enemy_speed, enemy_reward,
                 world_shootout, world_supertime, world_heavyweight, world_primetime, world_vacation,
                 world_shortorder, world_supersonic, world_survivor, world_nest_egg, world_lockbox,
                 world_smackdown, world_toss_up)

OK_CONFIG_RECORD(DailyReward, type_name, type, sub_type_name, sub_type, amount, day)

OK_CONFIG_RECORD(Reward, wave_unlock, type_name, type, sub_type_name, sub_type, amount)

OK_CONFIG_RECORD(TowerSpot, id, wave_unlock)

OK_CONFIG_RECORD(WaveEnemyData, type_name, type, level, count, start, end, distribution_type_name,
                 distribution_type)

OK_CONFIG_RECORD(WaveData, number, duration, blend_mode_name, blend_mode, enemies)

OK_CONFIG_RECORD(World, waves, tower_spots, rewards)

OK_CONFIG_RECORD(Balance, towers, enemies, cards, daily_rewards, worlds)

OK_CONFIG_RECORD(Root, version, name, timestamp, balance)

}  // namespace ok::GameConfig
