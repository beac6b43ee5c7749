#!/usr/bin/env python3
"""Runs the game's balance simulator over every world and strategy, many seeds each, and prints
the Markdown table of docs/BALANCE.md: each cell is the median over the seeds with the lowest and
highest value beside it, so one lucky or unlucky seed does not make the row.

    python3 assets/tools/balance_table.py --bin build/default/apps/ovenkeep [--speed 1] [--seeds 15] [--first-seed 1]

Each (world, strategy) is one `ovenkeep sim --runs N --jobs J --json`, which plays the seeds in
parallel processes of its own.

With --progression it prints the three-world progression table instead: greedy per world, the
hours to the key wave, the tower kinds standing after one simulated hour and at waves 10, 30 and
50, what a prestige at the highest wave pays, and the same world played again with those cupcakes;
one entry per seed in each cell (pass --seeds 3 for three).
"""
import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys
import tempfile

WORLDS = [(1, "The Kitchen", 50), (2, "Snack Station", 60), (3, "Jurassic Jungle", 70)]
STRATEGIES = ["greedy", "cheapest", "idle"]
IDLE_HOURS = 1.5


def run(binary, world, run_length, strategy, first_seed, seeds, jobs, speed):
    args = [binary, "sim", "--world", str(world), "--waves", str(run_length + 1), "--seed", str(first_seed),
            "--runs", str(seeds), "--jobs", str(jobs), "--strategy", strategy, "--speed", str(speed), "--json"]
    if strategy == "idle":
        args += ["--max-hours", str(IDLE_HOURS)]
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    return json.loads(out.strip().splitlines()[-1])["runs"]


def run_waves(binary, world, waves, seed, speed, cupcakes=0):
    """A greedy run with its per-wave lines; cupcakes are those of the world before it starts."""
    with tempfile.TemporaryDirectory() as folder:
        if cupcakes:
            names = ["World1", "World2", "World3"]
            worlds = [{"world_type": names[w], "unlocked": True, "unlock_method": "ByDefault" if w == 0 else "Key",
                       "cupcakes_count": cupcakes if w == world - 1 else 0} for w in range(world)]
            with open(os.path.join(folder, "worlds"), "w") as out:
                json.dump({"version": 1, "worlds": worlds}, out)
        args = [binary, "sim", "--world", str(world), "--waves", str(waves), "--seed", str(seed), "--strategy", "greedy",
                "--speed", str(speed), "--json", "--data-dir", folder]
        out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    return json.loads(out.strip().splitlines()[-1])


SHORT = {"CookieJar": "jar", "Catapult": "catapult", "RollingPinLauncher": "pin", "Mixer": "mixer", "IcingGun": "icing",
         "SteamBlaster": "steam", "Scale": "scale", "Toaster": "toaster", "DonutLauncher": "donut", "Cake": "cake",
         "Gatling": "gatling", "Maple": "maple"}


def kinds(line):
    if line is None:
        return "-"
    names = sorted({t.split(":")[0] for t in line["towers"].split(",") if t})
    return "+".join(SHORT.get(n, n) for n in names) or "none"


def at_wave(run, wave):
    # A wave skipped (a toss-up card, a boss skip) reads as the first wave after it.
    return next((w for w in run["waves"] if w["wave"] >= wave), None)


def at_hour(run, hours):
    done = [w for w in run["waves"] if w["sim_seconds"] <= hours * 3600]
    return done[-1] if done else None


def progression(a):
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        first = {(w, s): pool.submit(run_waves, a.bin, w, 51, s, a.speed) for w, _, _ in WORLDS for s in a.seeds}
        first = {k: j.result() for k, j in first.items()}
        again = {(w, s): pool.submit(run_waves, a.bin, w, 51, s, a.speed, first[(w, s)]["summary"]["prestige_cupcakes"])
                 for w, _, _ in WORLDS for s in a.seeds}
        again = {k: j.result() for k, j in again.items()}
    print("| World (key wave) | Hours to key wave | Kinds after 1 h | Kinds at wave 10 | at wave 30 | at wave 50 "
          "| Prestige cupcakes | Next run with them: hours to key wave |")
    print("|---|---|---|---|---|---|---|---|")
    for world, name, _ in WORLDS:
        rs = [first[(world, s)] for s in a.seeds]
        ns = [again[(world, s)] for s in a.seeds]
        key = rs[0]["summary"]["key_wave"]
        print(f"| {world} {name} ({key}) | {cell(rs, lambda r: hours(r['summary']['key_wave_sim_seconds']))} "
              f"| {cell(rs, lambda r: kinds(at_hour(r, 1.0)))} | {cell(rs, lambda r: kinds(at_wave(r, 10)))} "
              f"| {cell(rs, lambda r: kinds(at_wave(r, 30)))} | {cell(rs, lambda r: kinds(at_wave(r, 50)))} "
              f"| {cell(rs, lambda r: str(r['summary']['prestige_cupcakes']))} "
              f"| {cell(ns, lambda r: hours(r['summary']['key_wave_sim_seconds']))} |")
    return 0


def cell(values, fmt):
    return " / ".join(fmt(v) for v in values)


def spread(values, fmt, of=None):
    """ "median (min-max)", with how many of the runs the values come from when not all."""
    if not values:
        return "never"
    text = fmt(statistics.median(values))
    if min(values) != max(values):
        text += f" ({fmt(min(values))}-{fmt(max(values))})"
    if of is not None and len(values) < of:
        text += f", {len(values)} of {of}"
    return text


def hours(seconds):
    return "never" if seconds is None or seconds < 0 else f"{seconds / 3600:.2f}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default="build/default/apps/ovenkeep")
    parser.add_argument("--speed", default="1")
    parser.add_argument("--seeds", type=int, default=15, help="how many seeds each row plays")
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="runs at a time in all")
    parser.add_argument("--progression", action="store_true")
    a = parser.parse_args()
    if a.progression:
        a.seeds = list(range(a.first_seed, a.first_seed + a.seeds))
        return progression(a)

    rows = [(world, name, length, strategy) for world, name, length in WORLDS for strategy in STRATEGIES]
    per_row = max(1, a.jobs // len(rows))
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(rows)) as pool:
        jobs = {row: pool.submit(run, a.bin, row[0], row[2], row[3], a.first_seed, a.seeds, per_row, a.speed)
                for row in rows}
        results = {row: job.result() for row, job in jobs.items()}

    print("| World (run, key wave) | Strategy | Highest wave | Losses | Stuck | Hours to key wave "
          "| Hours to the end of the run |")
    print("|---|---|---|---|---|---|---|")
    for row in rows:
        world, name, length, strategy = row
        rs = results[row]
        n = len(rs)
        key = [r["key_wave_sim_seconds"] for r in rs if r["key_wave_sim_seconds"] >= 0]
        end = [r["sim_seconds"] for r in rs if r["highest_wave"] > length]
        stuck = sum(1 for r in rs if r["stuck"])
        print(f"| {world} {name} ({length}, {rs[0]['key_wave']}) | {strategy} "
              f"| {spread([r['highest_wave'] for r in rs], lambda v: f'{v:g}')} "
              f"| {spread([r['losses'] for r in rs], lambda v: f'{v:g}')} | {stuck} of {n} "
              f"| {spread(key, hours, n)} | {spread(end, hours, n)} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
