#!/usr/bin/env python3
"""Runs the game's balance simulator over every world, strategy and seed, in parallel, and prints
the Markdown table of docs/BALANCE.md.

    python3 assets/tools/balance_table.py --bin build/default/apps/ovenkeep [--speed 1] [--seeds 1 2 3]
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys

WORLDS = [(1, "The Kitchen", 50), (2, "Snack Station", 60), (3, "Jurassic Jungle", 70)]
STRATEGIES = ["greedy", "cheapest", "idle"]
IDLE_HOURS = 1.5


def run(binary, world, run_length, strategy, seed, speed):
    args = [binary, "sim", "--world", str(world), "--waves", str(run_length + 1), "--seed", str(seed),
            "--strategy", strategy, "--speed", str(speed), "--json"]
    if strategy == "idle":
        args += ["--max-hours", str(IDLE_HOURS)]
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    return json.loads(out.strip().splitlines()[-1])["summary"]


def cell(values, fmt):
    return " / ".join(fmt(v) for v in values)


def hours(seconds):
    return "never" if seconds is None or seconds < 0 else f"{seconds / 3600:.2f}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default="build/default/apps/ovenkeep")
    parser.add_argument("--speed", default="1")
    parser.add_argument("--seeds", nargs="+", type=int, default=[1, 2, 3])
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    a = parser.parse_args()

    jobs = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for world, _, length in WORLDS:
            for strategy in STRATEGIES:
                for seed in a.seeds:
                    jobs[(world, strategy, seed)] = pool.submit(run, a.bin, world, length, strategy, seed, a.speed)
        results = {key: job.result() for key, job in jobs.items()}

    print("| World (run, key wave) | Strategy | Highest wave | Losses | Hours to key wave | Hours to the end of the run | Wall s |")
    print("|---|---|---|---|---|---|---|")
    for world, name, length in WORLDS:
        for strategy in STRATEGIES:
            rs = [results[(world, strategy, s)] for s in a.seeds]
            end = [r["sim_seconds"] if r["highest_wave"] > length else -1 for r in rs]
            losses = cell(rs, lambda r: str(r["losses"]) + (" stuck" if r["stuck"] else ""))
            print(f"| {world} {name} ({length}, {rs[0]['key_wave']}) | {strategy} | {cell(rs, lambda r: str(r['highest_wave']))} "
                  f"| {losses} | {cell(rs, lambda r: hours(r['key_wave_sim_seconds']))} | {cell(end, hours)} "
                  f"| {cell(rs, lambda r: '%.1f' % r['wall_seconds'])} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
