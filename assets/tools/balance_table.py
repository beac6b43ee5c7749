#!/usr/bin/env python3
"""Runs the game's balance simulator over every world and strategy, many seeds each, and prints
the Markdown table of docs/BALANCE.md: each cell is the median over the seeds with the lowest and
highest value beside it, so one lucky or unlucky seed does not make the row.

    python3 assets/tools/balance_table.py --bin build/default/apps/ovenkeep [--speed 1] [--seeds 15] [--first-seed 1]

Each (world, strategy) is one `ovenkeep sim --runs N --jobs J --json`, which plays the seeds in
parallel processes of its own.
"""
import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys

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
    return f"{seconds / 3600:.2f}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default="build/default/apps/ovenkeep")
    parser.add_argument("--speed", default="1")
    parser.add_argument("--seeds", type=int, default=15, help="how many seeds each row plays")
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="runs at a time in all")
    a = parser.parse_args()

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
