#!/usr/bin/env python3
"""Writes assets/game_config.json, the shipped balance document.

Every tuning number of the game lives here, grouped by what it tunes; the document itself is
generated so that the wave runs (hundreds of enemy groups) stay consistent with the rules the
game relies on. Regenerate after editing:

    python3 assets/tools/make_game_config.py            # writes assets/game_config.json
    python3 assets/tools/make_game_config.py --check    # fails if the file is out of date
"""
import json
import math
import sys
from dataclasses import dataclass, field
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "game_config.json"

DOCUMENT_VERSION = 2
DOCUMENT_NAME = "Oven Keep balance 2"
# Last edit of the numbers (seconds since 1970 UTC); bump by hand when the balance changes.
DOCUMENT_TIMESTAMP = 1_798_189_200  # 25 Dec 2026 09:00 UTC

# --------------------------------------------------------------------------------------------
# Towers, in TowerType order. Puzzle pieces are 5 % of the cards in a chest and the first nine
# come in a fixed order (mixer, pin, pin, icing, maple, icing, maple, icing, gatling), so the
# piece counts are small: the fixed order alone unlocks the mixer, pin, icing, maple and gatling;
# the catapult's single piece is the reward for completing wave 4. The catapult and the pin are
# priced so that their splash and their pierce, counted over the enemies they reach, give about
# as much damage per cookie as a cookie jar: worth building beside the jars once their pieces
# are in, not only once the jars run out of plates. The pin and the mixer cost 30 rainbow
# cookies, what the first rewards and chests bring by wave 10 or so, for a player whose pieces
# are slow to come. Upgrade price at level L = price + price_scale * L, damage at
# level L = damage + damage_scale * (L - 1): the price of the next level grows by a constant
# step while each level adds the same damage, so every level costs more per point of damage.
# --------------------------------------------------------------------------------------------
TOWER_FIELDS = ("type_name", "name", "description", "price", "range", "damage", "reload", "bullet_speed",
                "damage_scale", "price_scale", "hit_limit", "duration", "world_unlock", "wave_unlock",
                "max_number", "pieces_unlock", "rc_unlock", "splash")

TOWERS = [
    # type_name, name, description,
    #   price, range, damage, reload, bullet_speed, damage_scale, price_scale, hit_limit, duration,
    #   world_unlock, wave_unlock, max_number, pieces_unlock, rc_unlock, splash
    ("chip", "Cookie Jar", "Flings chocolate-chip cookies at the enemy furthest along.",
     50, 1.6, 4, 0.6, 8.0, 2.0, 50, 1, 0, 1, 1, 14, 0, 0, 0),
    ("catapult", "Catapult", "Lobs scoops of ice cream that splash where they land.",
     120, 2.2, 12, 2.0, 6.0, 6.0, 140, 6, 0, 1, 5, 6, 1, 10, 0.8),
    ("pin_launcher", "Rolling Pin Launcher", "Bowls rolling pins straight through a line of enemies.",
     200, 2.0, 10, 1.5, 7.0, 5.0, 220, 4, 0, 1, 8, 6, 2, 30, 0),
    ("mixer", "Mixer", "Whisks every enemy that walks close by.",
     300, 1.3, 6, 0.5, 0, 3.0, 260, 8, 0, 1, 12, 4, 1, 30, 0),
    ("icing_gun", "Icing Gun", "Coats an enemy in icing that keeps stinging for five seconds.",
     200, 1.9, 3, 1.2, 5.0, 1.5, 180, 1, 0, 1, 6, 6, 3, 50, 0),
    ("steam_blaster", "Steam Blaster", "Blows a cone of scalding steam at whatever comes near.",
     400, 1.5, 20, 2.5, 0, 10.0, 360, 10, 2.0, 2, 1, 4, 3, 80, 0),
    # Retired kind: kept so that every later entry stays at its TowerType position.
    ("fast_forward", "Fast Forward", "Retired.",
     0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0),
    ("scale", "Kitchen Scale", "Slams down and shakes every enemy in range.",
     450, 1.4, 25, 3.0, 0, 12.0, 400, 10, 0, 2, 1, 4, 3, 90, 0),
    ("toaster", "Toaster", "Pops two slices of toast that curve in on their target.",
     350, 2.1, 18, 1.8, 6.0, 9.0, 310, 1, 0, 2, 1, 6, 3, 70, 0),
    ("donut_launcher", "Donut Launcher", "Fires a donut that bounces from enemy to enemy.",
     500, 2.0, 10, 1.6, 6.0, 5.0, 440, 5, 0, 3, 1, 4, 4, 100, 0),
    ("cake", "Nuclear Cake", "Bakes one enormous blast that hits everything in range.",
     800, 1.8, 120, 6.0, 0, 60.0, 700, 15, 0, 3, 1, 3, 5, 150, 0),
    ("gatling", "Sprinkle Gatling", "Sprays sprinkles at a furious rate.",
     600, 1.8, 5, 0.15, 12.0, 2.5, 530, 1, 0, 3, 1, 4, 1, 120, 0),
    ("maple", "Maple Mortar", "Lobs sticky maple that splashes and stuns.",
     700, 2.3, 30, 3.0, 6.0, 14.0, 620, 8, 0, 3, 1, 4, 2, 140, 0.9),
]

# --------------------------------------------------------------------------------------------
# Enemies, in EnemyType order. Health at level L = health + health_scale * (L - 1); reward the
# same way with reward_scale. Mini-bosses (22 to 38) are derived from their ordinary kind.
# Health grows by about a base health per level while the reward grows by a fifth of the base
# reward: later waves pay less per point of health, so a player who stops upgrading falls behind
# and has to replay the waves after a checkpoint to catch up (docs/BALANCE.md has the figures).
# The jungle's kinds gain health fastest: it is the last world and its key wave comes last.
# --------------------------------------------------------------------------------------------
ENEMIES = [
    # type_name, name, speed, health, reward, health_scale, reward_scale
    ("ginger", "Gingerbread Man", 0.55, 10, 4, 10.0, 0.9),
    ("tank", "Gingerbread Tank", 0.35, 40, 12, 40.0, 3.0),
    ("wizard", "Gingerbread Wizard", 0.5, 18, 8, 16.0, 1.5),
    ("splitting", "Cookie Splitter", 0.45, 8, 3, 6.0, 0.6),
    ("splitting_l2", "Half Cookie", 0.55, 5, 2, 4.0, 0.36),
    ("splitting_l3", "Cookie Crumb", 0.65, 4, 2, 3.0, 0.3),
    ("speedy", "Gingerbread Sprinter", 1.0, 8, 5, 7.0, 0.9),
    ("hybrid", "Muddled Gingerbread", 0.6, 20, 8, 16.0, 1.5),
    ("boss0_naked", "Giant Gingerbread", 0.3, 600, 150, 300.0, 24.0),
    ("boss0_armor", "Armoured Giant Gingerbread", 0.28, 900, 250, 440.0, 36.0),
    # The station counts levels twice as fast as the kitchen (its boss sends minions of level
    # 50 and 100), so its kinds gain less per level.
    ("astro_ginger", "Astro Gingerbread", 0.6, 24, 8, 4.0, 0.3),
    ("cookie_robot", "Cookie Robot", 0.5, 40, 12, 6.6, 0.48),
    ("jetpack_cookie", "Jetpack Cookie", 0.95, 18, 9, 3.0, 0.33),
    ("force_field", "Force-Field Cookie", 0.5, 32, 12, 5.2, 0.48),
    ("boss_alien", "Alien Overlord", 0.25, 1500, 500, 80.0, 7.2),
    ("boss_alien_armored", "Armoured Alien Overlord", 0.22, 2500, 900, 120.0, 9.6),
    ("cave_ginger", "Cave Gingerbread", 0.6, 28, 12, 12.5, 1.2),
    ("triceratop", "Triceracookie", 0.35, 120, 30, 60.0, 3.6),
    ("indiana", "Explorer Gingerbread", 0.65, 32, 15, 17.5, 1.5),
    ("fossil", "Fossil Cookie", 0.4, 50, 12, 25.0, 1.2),
    ("raptor", "Raptor Cookie", 1.1, 24, 14, 12.5, 1.32),
    ("boss_trex", "Tyrannocookie Rex", 0.3, 800, 800, 400.0, 48.0),
]
MINIBOSS_OF = ["ginger", "tank", "wizard", "splitting", "splitting_l2", "splitting_l3", "speedy", "hybrid",
               "astro_ginger", "cookie_robot", "jetpack_cookie", "force_field", "cave_ginger", "triceratop",
               "indiana", "fossil", "raptor"]
MINIBOSS_HEALTH = 4.0
MINIBOSS_REWARD = 6.0
MINIBOSS_SPEED = 0.85

# --------------------------------------------------------------------------------------------
# Card modifiers by card level L (1 to 50).
# --------------------------------------------------------------------------------------------
CARD_LEVELS = 50
CARDS = {
    "tower_range": lambda L: 1 + 0.006 * L,          # range x1.006 .. x1.3
    "tower_upgrade_cost": lambda L: 1 - 0.008 * L,   # upgrades -0.8% .. -40%
    "tower_reward": lambda L: 1 + 0.02 * L,          # kill reward +2% .. +100%
    "enemy_healh": lambda L: 1 - 0.008 * L,          # health -0.8% .. -40%
    "enemy_speed": lambda L: 1 - 0.005 * L,          # speed -0.5% .. -25%
    "enemy_reward": lambda L: 1 + 0.02 * L,          # reward +2% .. +100%
    "world_shootout": lambda L: 1 - 0.006 * L,       # reload x0.994 .. x0.7
    "world_supertime": lambda L: 1 + 0.02 * L,       # supercharge 15.3 .. 30 minutes
    "world_heavyweight": lambda L: 1 + 0.02 * L,     # damage +2% .. +100%
    "world_primetime": lambda L: 1 + 0.03 * L,       # drone rewards +3% .. +150%
    "world_vacation": lambda L: 1 + 0.04 * L,        # away income +4% .. +200%
    "world_shortorder": lambda L: 1 + 0.02 * L,      # prestige cupcakes +2% .. +100%
    "world_supersonic": lambda L: 1 - 0.008 * L,     # drone interval x0.992 .. x0.6
    "world_survivor": lambda L: 1 - 0.006 * L,       # enemy health -0.6% .. -30%
    "world_nest_egg": lambda L: 1 + (L - 1) // 5,    # 1 .. 10 free upgrades
    "world_lockbox": lambda L: 15 * L,               # +15 .. +750 minutes of away time
    "world_smackdown": lambda L: 1 + 0.04 * L,       # supercharged hits x2.04 .. x4
    "world_toss_up": lambda L: 0.005 * L,            # 0.5% .. 25% chance to skip a wave
}

# --------------------------------------------------------------------------------------------
# Login streak: days 1 to 6, then the four rewards of day 7.
# --------------------------------------------------------------------------------------------
DAILY_REWARDS = [
    # type_name, sub_type_name, amount, day
    ("hard", "", 5, 1),
    ("loot_box", "small", 1, 2),
    ("hard", "", 10, 3),
    ("cupcake", "", 5, 4),
    ("loot_box", "small", 1, 5),
    ("hard", "", 15, 6),
    ("loot_box", "medium", 1, 7),
    ("hard", "", 25, 7),
    ("cupcake", "", 10, 7),
    ("loot_box", "small", 1, 7),
]


# --------------------------------------------------------------------------------------------
# Worlds
# --------------------------------------------------------------------------------------------
@dataclass
class Kind:
    """An enemy kind of a world's run: it joins at keyframe `first` and grows to `last_count`."""
    type_name: str
    first: int
    count: int
    last_count: int
    level_offset: int = 0
    start: float = 0.0
    end: float = 0.9
    level_factor: float = 1.0  # visitors from another world count levels at their own pace


CHECKPOINT_INTERVAL = 5  # the battle's fall-back interval after a lost wave


@dataclass
class WorldPlan:
    name: str
    wave_count: int
    level_base: float      # enemy level at wave index 0
    level_step: float      # levels added per wave
    duration_first: int    # seconds of the first wave
    duration_last: int     # seconds of the last wave
    keyframes: list
    kinds: list
    bosses: dict           # wave index -> boss type_name
    boss_escort: str       # kind walking behind every boss
    minibosses: dict       # wave index -> [(type_name, count)]
    spots: list            # one-based unlock wave per spot id (0: open from the start)
    rewards: list          # (wave_unlock, type_name, sub_type_name, amount)
    ribbons: list          # wave_unlock of the five milkshakes
    key_wave: int
    gentle_checkpoint_bosses: tuple = ()  # boss waves allowed on a checkpoint (kept below their wave's level)

    def level(self, index):
        return max(1, int(round(self.level_base + self.level_step * index)))

    def duration(self, index):
        t = index / (self.wave_count - 1)
        return int(round(self.duration_first + (self.duration_last - self.duration_first) * t))


def r2(x):
    return round(x + 0.0, 3)


def group(type_name, level, count, start, end):
    # No distribution name: every group spawns evenly spaced whatever it says.
    return {"type_name": type_name, "level": level, "count": count, "start": r2(start), "end": r2(end)}


def keyframe_groups(plan, index):
    groups = []
    last = plan.wave_count - 1
    for kind in plan.kinds:
        if kind.first > index:
            continue
        span = max(1, last - kind.first)
        t = (index - kind.first) / span
        count = int(round(kind.count + (kind.last_count - kind.count) * t))
        level = int(round(plan.level(index) * kind.level_factor)) + kind.level_offset
        groups.append(group(kind.type_name, max(1, level), count, kind.start, kind.end))
    return groups


def boss_wave(plan, index, boss):
    """A boss wave replaces the interpolated one: a thinner escort first, the boss in the middle."""
    level = plan.level(index)
    boss, boss_level = boss if isinstance(boss, tuple) else (boss, level)
    escort = [g for g in keyframe_groups(plan, index) if g["type_name"] == plan.boss_escort]
    groups = [group(g["type_name"], g["level"], max(3, g["count"] // 2), 0.0, 0.45) for g in escort]
    groups.append(group(boss, boss_level, 1, 0.5, 0.5))
    groups.append(group(plan.boss_escort, level, 6, 0.6, 0.9))
    return {"number": index, "duration": plan.duration(index), "blend_mode_name": "override", "enemies": groups}


def wave_list(plan):
    entries = []
    last = plan.wave_count - 1
    assert plan.keyframes[0] == 0 and plan.keyframes[-1] == last
    for index in range(plan.wave_count):
        if index in plan.bosses:
            entries.append(boss_wave(plan, index, plan.bosses[index]))
        if index in plan.minibosses and index not in plan.bosses:
            groups = [group(m[0], max(1, int(round(plan.level(index) * (m[2] if len(m) > 2 else 1.0)))), m[1],
                            0.55, 0.75) for m in plan.minibosses[index]]
            entries.append({"number": index, "duration": plan.duration(index), "blend_mode_name": "add",
                            "enemies": groups})
        if index in plan.keyframes:
            entries.append({"number": index, "duration": plan.duration(index), "blend_mode_name": "keyframe",
                            "enemies": keyframe_groups(plan, index)})
    return entries


KITCHEN = WorldPlan(
    name="The Kitchen", wave_count=50, level_base=1, level_step=0.8, duration_first=20, duration_last=45,
    keyframes=[0, 3, 6, 10, 15, 20, 25, 30, 35, 40, 45, 49],
    kinds=[
        Kind("ginger", 0, 5, 30, 0, 0.0, 0.9),
        Kind("speedy", 3, 2, 12, 0, 0.3, 0.8),
        Kind("tank", 6, 1, 8, -1, 0.2, 0.7),
        Kind("splitting", 10, 1, 6, 0, 0.4, 0.8),
        Kind("wizard", 15, 2, 8, 0, 0.1, 0.6),
        Kind("hybrid", 20, 2, 8, 0, 0.5, 0.95),
    ],
    # The first giant meets the player on the wave-10 checkpoint, so a loss sends the player
    # straight back to it: it comes a few levels below its wave to stay a lesson, not a wall.
    bosses={9: ("boss0_naked", 4), 18: "boss0_armor", 28: "boss0_naked", 38: "boss0_armor", 48: "boss0_armor"},
    boss_escort="ginger",
    minibosses={3: [("ginger_miniboss", 1)], 7: [("speedy_miniboss", 1)], 13: [("tank_miniboss", 1)],
                17: [("splitting_miniboss", 1)], 23: [("wizard_miniboss", 1)], 27: [("hybrid_miniboss", 1)],
                33: [("tank_miniboss", 2)], 37: [("speedy_miniboss", 2)], 43: [("wizard_miniboss", 2)],
                47: [("splitting_miniboss", 2), ("hybrid_miniboss", 1)]},
    # Spots 0 to 3 are the tutorial's row; a spot opens every few waves after that.
    spots=[0, 0, 0, 0, 5, 8, 12, 15, 18, 23, 27, 33, 38, 44],
    # Chests come early and grow: the first puzzle pieces (the mixer's, then the pin's) and the
    # first cards arrive within the player's first half hour, a large chest by wave 20.
    rewards=[
        (2, "hard", "", 5), (3, "loot_box", "small", 1), (6, "loot_box", "medium", 1), (10, "hard", "", 10),
        (13, "loot_box", "medium", 1), (16, "cupcake", "", 5), (20, "loot_box", "large", 1), (25, "hard", "", 15),
        (28, "loot_box", "medium", 1), (35, "loot_box", "large", 1), (36, "cupcake", "", 10), (40, "hard", "", 20),
        (46, "cupcake", "", 15), (50, "loot_box", "large", 1),
    ],
    ribbons=[11, 21, 31, 41, 51], key_wave=30, gentle_checkpoint_bosses=(9,),
)

STATION = WorldPlan(
    name="Snack Station", wave_count=60, level_base=1, level_step=2.0, duration_first=22, duration_last=50,
    keyframes=[0, 3, 6, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 59],
    kinds=[
        Kind("astro_ginger", 0, 6, 32, 0, 0.0, 0.9),
        Kind("jetpack_cookie", 3, 2, 14, 0, 0.3, 0.85),
        Kind("cookie_robot", 6, 2, 10, 0, 0.1, 0.6),
        Kind("force_field", 10, 1, 8, 0, 0.4, 0.8),
        Kind("tank", 20, 1, 5, 0, 0.2, 0.7, 0.4),
        Kind("splitting", 30, 1, 5, 0, 0.5, 0.9, 0.4),
    ],
    # The kitchen's giant follows the player to the station first (at a level of its own); the
    # alien sends minions of level 50 (100 armoured), about the station's levels at its waves.
    bosses={8: ("boss0_armor", 2), 18: "boss_alien", 28: "boss_alien", 38: ("boss0_armor", 12),
            48: "boss_alien_armored", 58: "boss_alien_armored"},
    boss_escort="astro_ginger",
    minibosses={3: [("astro_ginger_miniboss", 1)], 7: [("jetpack_cookie_miniboss", 1)],
                13: [("cookie_robot_miniboss", 1)], 17: [("force_field_miniboss", 1)],
                23: [("jetpack_cookie_miniboss", 2)], 27: [("tank_miniboss", 1, 0.4)],
                33: [("cookie_robot_miniboss", 2)], 37: [("force_field_miniboss", 2)],
                43: [("astro_ginger_miniboss", 3)], 47: [("splitting_miniboss", 2, 0.4)],
                53: [("cookie_robot_miniboss", 2), ("force_field_miniboss", 2)],
                57: [("jetpack_cookie_miniboss", 3)]},
    spots=[0, 0, 0, 0, 5, 8, 12, 16, 20, 26, 32, 38, 45, 52],
    rewards=[
        (2, "hard", "", 10), (4, "loot_box", "small", 1), (6, "loot_box", "small", 1), (10, "hard", "", 15),
        (14, "loot_box", "medium", 1),
        (18, "cupcake", "", 10), (22, "loot_box", "small", 1), (28, "hard", "", 25), (34, "loot_box", "medium", 1),
        (40, "cupcake", "", 15), (44, "hard", "", 30), (50, "loot_box", "large", 1), (56, "cupcake", "", 20),
        (60, "loot_box", "large", 1),
    ],
    ribbons=[13, 25, 37, 49, 61], key_wave=35,
)

JUNGLE = WorldPlan(
    name="Jurassic Jungle", wave_count=70, level_base=1, level_step=1.0, duration_first=24, duration_last=55,
    keyframes=[0, 3, 6, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 69],
    kinds=[
        Kind("cave_ginger", 0, 6, 34, 0, 0.0, 0.9),
        Kind("raptor", 3, 2, 12, 0, 0.4, 0.85),
        Kind("indiana", 6, 1, 8, 0, 0.2, 0.7),
        Kind("fossil", 10, 2, 10, 0, 0.1, 0.6),
        Kind("triceratop", 15, 1, 8, -2, 0.3, 0.8),
        Kind("hybrid", 30, 1, 6, 0, 0.5, 0.9, 0.8),
    ],
    bosses={i: "boss_trex" for i in range(8, 70, 10)},
    boss_escort="cave_ginger",
    minibosses={3: [("cave_ginger_miniboss", 1)], 7: [("raptor_miniboss", 1)], 13: [("indiana_miniboss", 1)],
                17: [("fossil_miniboss", 1)], 23: [("triceratop_miniboss", 1)], 27: [("raptor_miniboss", 2)],
                33: [("indiana_miniboss", 2)], 37: [("fossil_miniboss", 2)], 43: [("triceratop_miniboss", 2)],
                47: [("cave_ginger_miniboss", 3)], 53: [("fossil_miniboss", 2), ("raptor_miniboss", 2)],
                57: [("indiana_miniboss", 3)], 63: [("triceratop_miniboss", 3)],
                67: [("fossil_miniboss", 3), ("indiana_miniboss", 2)]},
    spots=[0, 0, 0, 0, 5, 9, 13, 18, 24, 30, 37, 44, 52, 60],
    rewards=[
        (2, "hard", "", 15), (4, "loot_box", "small", 1), (6, "loot_box", "small", 1), (10, "hard", "", 20),
        (14, "loot_box", "medium", 1),
        (20, "cupcake", "", 15), (26, "loot_box", "medium", 1), (32, "hard", "", 35), (38, "loot_box", "large", 1),
        (46, "cupcake", "", 20), (50, "hard", "", 40), (56, "loot_box", "large", 1), (62, "cupcake", "", 25),
        (70, "loot_box", "large", 1),
    ],
    ribbons=[15, 29, 43, 57, 71], key_wave=40,
)

WORLDS = [KITCHEN, STATION, JUNGLE]


def world_document(plan):
    rewards = [{"wave_unlock": w, "type_name": t, "sub_type_name": s, "amount": a} for w, t, s, a in plan.rewards]
    rewards.append({"wave_unlock": plan.key_wave, "type_name": "world_key", "sub_type_name": "", "amount": 1})
    rewards += [{"wave_unlock": w, "type_name": "milkshake", "sub_type_name": "", "amount": 1} for w in plan.ribbons]
    rewards.sort(key=lambda r: r["wave_unlock"])
    return {
        "waves": wave_list(plan),
        "tower_spots": [{"id": i, "wave_unlock": w} for i, w in enumerate(plan.spots)],
        "rewards": rewards,
    }


def enemies_table():
    table = [{"type_name": t, "name": n, "speed": s, "health": h, "reward": r, "health_scale": hs, "reward_scale": rs}
             for t, n, s, h, r, hs, rs in ENEMIES]
    by_name = {e["type_name"]: e for e in table}
    for base in MINIBOSS_OF:
        e = by_name[base]
        table.append({
            "type_name": base + "_miniboss", "name": "Mega " + e["name"],
            "speed": r2(e["speed"] * MINIBOSS_SPEED), "health": r2(e["health"] * MINIBOSS_HEALTH),
            "reward": int(e["reward"] * MINIBOSS_REWARD), "health_scale": r2(e["health_scale"] * MINIBOSS_HEALTH),
            "reward_scale": r2(e["reward_scale"] * MINIBOSS_REWARD)})
    return table


def document():
    towers = [dict(zip(TOWER_FIELDS, row)) for row in TOWERS]
    cards = [{key: r2(f(level)) for key, f in CARDS.items()} for level in range(1, CARD_LEVELS + 1)]
    daily = [{"type_name": t, "sub_type_name": s, "amount": a, "day": d} for t, s, a, d in DAILY_REWARDS]
    return {
        "version": DOCUMENT_VERSION,
        "name": DOCUMENT_NAME,
        "timestamp": DOCUMENT_TIMESTAMP,
        "balance": {
            "towers": towers,
            "enemies": enemies_table(),
            "cards": cards,
            "daily_rewards": daily,
            "worlds": [world_document(w) for w in WORLDS],
        },
    }


def check_plan(plan, doc_world):
    """Rules the game relies on that a typo here could break."""
    automatic = {}
    claimable = {}
    for r in doc_world["rewards"]:
        target = claimable if r["type_name"] in ("loot_box", "hard") else automatic
        assert r["wave_unlock"] not in target, f"{plan.name}: two rewards at wave {r['wave_unlock']}"
        target[r["wave_unlock"]] = r
    for spot, wave in enumerate(plan.spots):
        # Spot rewards are automatic and the game shows only one automatic reward per wave.
        assert wave < 3 or wave not in automatic, f"{plan.name}: spot {spot} opens on a reward wave"
    assert 5 in [w for w in plan.spots] or 5 in automatic, f"{plan.name}: no reward for completing wave 4"
    assert sorted(plan.ribbons) == plan.ribbons and len(plan.ribbons) == 5
    for index in plan.bosses:
        assert 0 <= index < plan.wave_count
    # A lost wave falls back to the latest checkpoint (every fifth wave: indices 4, 9, 14, ...).
    # A boss or mini-boss on a checkpoint would send the player straight back to itself with no
    # waves in between to earn the upgrades it needs.
    for index in list(plan.bosses) + list(plan.minibosses):
        if index in plan.gentle_checkpoint_bosses:
            continue
        assert index % CHECKPOINT_INTERVAL != CHECKPOINT_INTERVAL - 1, f"{plan.name}: boss on checkpoint {index}"


# Compact where it reads better: any object or list that fits on one line is written on one.
def dumps(value, indent=0, width=120):
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (dict, list)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dumps(v, indent + 2, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dumps(v, indent + 2, width) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def main():
    doc = document()
    for plan, w in zip(WORLDS, doc["balance"]["worlds"]):
        check_plan(plan, w)
    text = dumps(doc) + "\n"
    if "--check" in sys.argv:
        if not OUT.exists() or OUT.read_text() != text:
            print(f"{OUT} is out of date; run {Path(__file__).name}", file=sys.stderr)
            return 1
        return 0
    OUT.write_text(text)
    print(f"wrote {OUT} ({len(text)} bytes)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
