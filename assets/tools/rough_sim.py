#!/usr/bin/env python3
"""A rough check of the shipped balance, long before the game's own simulator plays it.

A greedy player builds and upgrades cookie jars (and catapults once the run gives the piece)
on the open spots of a world and the waves of game_config.json walk the world's path. Bullets
hit at once, special behaviours are left out, bosses walk at 60 % (their stops). It answers
"can one or two jars hold the first waves, and how far does a plain strategy get", nothing
finer:

    python3 assets/tools/rough_sim.py [world] [--waves N] [--verbose]
"""
import json
import math
import sys
from pathlib import Path

ASSETS = Path(__file__).resolve().parent.parent
STARTING_SOFT = 100
MAX_RETRIES = 8  # a player who keeps losing a wave stops here


def load():
    doc = json.loads((ASSETS / "game_config.json").read_text())["balance"]
    worlds = [json.loads((ASSETS / "scene" / "worlds" / f"world_{i}.json").read_text()) for i in range(3)]
    return doc, worlds


class Path2:
    def __init__(self, nodes):
        self.nodes = nodes
        self.seg = []
        total = 0.0
        for a, b in zip(nodes, nodes[1:]):
            d = math.dist(a, b)
            self.seg.append((a, b, d))
            total += d
        self.length = total

    def at(self, s):
        for a, b, d in self.seg:
            if s <= d:
                t = s / d if d else 0
                return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
            s -= d
        return self.nodes[-1]


def lerp(a, b, t):
    t = min(1.0, max(0.0, t))
    return a + (b - a) * t


def configured_wave(waves, index):
    keys = [w for w in waves if w["blend_mode_name"] == "keyframe"]
    mod = next((w for w in waves if w["blend_mode_name"] != "keyframe" and w["number"] == index), None)
    if mod and mod["blend_mode_name"] == "override":
        return mod
    wave = None
    for i, k in enumerate(keys):
        if k["number"] == index:
            wave = dict(k, enemies=list(k["enemies"]))
            break
        if i + 1 < len(keys) and k["number"] < index < keys[i + 1]["number"]:
            n = keys[i + 1]
            t = (index - k["number"]) / (n["number"] - k["number"])
            groups = []
            for g in k["enemies"]:
                h = next((x for x in n["enemies"] if x["type_name"] == g["type_name"]), None)
                if h:
                    groups.append({"type_name": g["type_name"], "level": int(lerp(g["level"], h["level"], t)),
                                   "count": int(lerp(g["count"], h["count"], t)),
                                   "start": lerp(g["start"], h["start"], t), "end": lerp(g["end"], h["end"], t)})
            wave = {"duration": int(lerp(k["duration"], n["duration"], t)), "enemies": groups}
            break
    if mod and mod["blend_mode_name"] == "add":
        wave["enemies"] = wave["enemies"] + mod["enemies"]
    return wave


def highest_level(waves, name):
    for w in reversed(waves):
        for g in w["enemies"]:
            if g["type_name"] == name:
                return g["level"]
    return 1


def simulate(world_index, max_waves, verbose):
    doc, layouts = load()
    world = doc["worlds"][world_index]
    layout = layouts[world_index]
    enemies = {e["type_name"]: e for e in doc["enemies"]}
    towers = {t["type_name"]: t for t in doc["towers"]}
    path = Path2(layout["path"])
    run = [w for w in world["waves"] if w["blend_mode_name"] == "keyframe"][-1]["number"] + 1
    spot_unlock = {s["id"]: s["wave_unlock"] for s in world["tower_spots"]}
    spots = [(s["tower_x"], s["tower_y"]) for s in layout["tower_spots"]]
    soft = STARTING_SOFT
    placed = {}  # spot id -> [kind, level, reload]
    catapult = False
    clock = 0.0
    dt = 0.05

    def health(name, level):
        e = enemies[name]
        return e["health"] + e["health_scale"] * (level - 1)

    def reward(name, level):
        e = enemies[name]
        return int(e["reward"] + e["reward_scale"] * (level - 1))

    def coverage(spot, rng):
        x, y = spots[spot]
        steps = 200
        return sum(1 for i in range(steps) if math.dist(path.at(path.length * i / steps), (x, y)) <= rng)

    order = sorted(range(len(spots)), key=lambda s: -coverage(s, 1.6))

    def spend(wave_number):
        nonlocal soft
        while True:
            free = [s for s in order if s not in placed and spot_unlock.get(s, 0) <= wave_number]
            if free:
                catapults = sum(1 for p in placed.values() if p[0] == "catapult")
                preferred = "catapult" if catapult and catapults < 3 and len(placed) % 3 == 2 else "chip"
                kind = next((k for k in (preferred, "chip") if soft >= towers[k]["price"]), None)
                if kind:
                    soft -= towers[kind]["price"]
                    placed[free[0]] = [kind, 1, 0.0]
                    continue
            if not placed:
                return
            spot = min(placed, key=lambda s: towers[placed[s][0]]["price"] + towers[placed[s][0]]["price_scale"] * placed[s][1])
            kind, level, _ = placed[spot]
            cost = int(towers[kind]["price"] + towers[kind]["price_scale"] * level)
            if soft < cost:
                return
            soft -= cost
            placed[spot][1] += 1

    wave_index = 0
    retries = 0
    while wave_index < max_waves:
        cycle, configured = divmod(wave_index, run)
        data = configured_wave(world["waves"], configured)
        if wave_index + 1 >= 5:
            catapult = True
        spend(wave_index + 1)
        spawns = []
        for g in data["enemies"]:
            level = g["level"] + cycle * highest_level(world["waves"], g["type_name"])
            for i in range(g["count"]):
                f = g["start"] if g["count"] == 1 else g["start"] + (g["end"] - g["start"]) * i / (g["count"] - 1)
                spawns.append((f * data["duration"], g["type_name"], level))
            if g["type_name"].startswith("boss_alien"):
                minion_level = 100 if "armored" in g["type_name"] else 50
                kinds = ["astro_ginger", "cookie_robot", "jetpack_cookie", "force_field"]
                for i in range(14):
                    spawns.append((g["start"] * data["duration"] + 8 + 4 * i, kinds[i % 4], minion_level))
        spawns.sort()
        live = []  # [distance, name, level, hp]
        t = 0.0
        mult = 2 ** cycle
        earned = 0
        while spawns or live:
            while spawns and spawns[0][0] <= t:
                _, name, level = spawns.pop(0)
                live.append([0.0, name, level, health(name, level) * mult])
            for e in live:
                speed = enemies[e[1]]["speed"] * (0.6 if e[1].startswith("boss") else 1.0)
                e[0] += speed * dt
            if any(e[0] >= path.length for e in live):
                if verbose:
                    print("  through:", [(e[1], e[2], int(e[3])) for e in live if e[0] >= path.length])
                break
            for spot, tw in placed.items():
                kind, level, reload = tw
                tw[2] = reload - dt
                if tw[2] > 0:
                    continue
                kind_row = towers[kind]
                pos = spots[spot]
                in_range = [e for e in live if math.dist(path.at(e[0]), pos) <= kind_row["range"]]
                if not in_range:
                    continue
                target = max(in_range, key=lambda e: e[0])
                dmg = kind_row["damage"] + kind_row["damage_scale"] * (level - 1)
                if kind_row["splash"] > 0:
                    tp = path.at(target[0])
                    for e in live:
                        d = math.dist(path.at(e[0]), tp)
                        if d <= kind_row["splash"]:
                            e[3] -= dmg * (1 - d / kind_row["splash"])
                else:
                    target[3] -= dmg
                tw[2] = kind_row["reload"]
            for e in [e for e in live if e[3] <= 0]:
                live.remove(e)
                earned += reward(e[1], e[2])
                name = e[1]
                if name in ("splitting", "splitting_l2", "splitting_miniboss", "splitting_l2_miniboss"):
                    piece = {"splitting": "splitting_l2", "splitting_l2": "splitting_l3",
                             "splitting_miniboss": "splitting_l2_miniboss",
                             "splitting_l2_miniboss": "splitting_l3_miniboss"}[name]
                    for off in (-0.25, 0.25):
                        live.append([e[0] + off, piece, e[2], health(name, e[2]) * mult])
                if name in ("fossil", "fossil_miniboss"):
                    raptor = "raptor" if name == "fossil" else "raptor_miniboss"
                    live.append([e[0], raptor, e[2], health(raptor, e[2]) * mult])
            t += dt
        soft += earned  # kills pay as they happen, also in a lost wave
        clock += t
        if live:
            retries += 1
            if verbose:
                print(f"  lost wave {wave_index + 1} (try {retries}), earned {earned}, soft {soft}, towers {sorted(p[0][:3] + str(p[1]) for p in placed.values())}")
            if retries > MAX_RETRIES:
                return wave_index, clock, soft, placed
            continue
        retries = 0
        wave_index += 1
        if verbose:
            levels = sorted((p[0][:3] + str(p[1]) for p in placed.values()))
            print(f"wave {wave_index:3d}: {len(data['enemies'])} groups, earned {earned:6d}, soft {soft:7d}, "
                  f"{clock / 60:5.1f} min, towers {' '.join(levels)}")
    return max_waves, clock, soft, placed


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    worlds = [int(args[0])] if args else [0, 1, 2]
    max_waves = 150
    if "--waves" in sys.argv:
        max_waves = int(sys.argv[sys.argv.index("--waves") + 1])
    for w in worlds:
        reached, clock, soft, placed = simulate(w, max_waves, "--verbose" in sys.argv)
        print(f"world {w}: stuck at wave {reached + 1} after {clock / 60:.1f} min of play, "
              f"{len(placed)} towers, {soft} soft left")


if __name__ == "__main__":
    main()
