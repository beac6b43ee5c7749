#!/usr/bin/env python3
"""Prints the away-earnings tables of docs/BALANCE.md: what an absence pays per world (from the
game's own formulas, through `ovenkeep sim --away-table`), and how far a player who plays in short
sessions gets in a day and in a week (the simulator's bot playing 10 minutes every 4 hours).

    python3 assets/tools/away_table.py --bin build/default/apps/ovenkeep [--seeds 1 2 3]
"""
import argparse
import concurrent.futures
import json
import os
import subprocess

WORLDS = [(1, "The Kitchen"), (2, "Snack Station"), (3, "Jurassic Jungle")]
TABLE_WAVE = 30
SESSIONS = "10,240"
SPANS = [(24, "a day"), (168, "a week")]


def sim(binary, *args):
    out = subprocess.run([binary, "sim", *args], check=True, capture_output=True, text=True).stdout
    return json.loads(out.strip().splitlines()[-1])


def span(minutes):
    return f"{minutes // 1440} d" if minutes >= 1440 else f"{minutes // 60} h" if minutes >= 60 else f"{minutes} min"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default="build/default/apps/ovenkeep")
    parser.add_argument("--seeds", nargs="+", type=int, default=[1, 2, 3])
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    a = parser.parse_args()

    tables = {w: sim(a.bin, "--world", str(w), "--waves", str(TABLE_WAVE), "--away-table") for w, _ in WORLDS}
    print(f"Away time → cookies (with the advert) and waves, at wave {TABLE_WAVE}, no cards, no cupcakes; the waves are")
    print("applied at the next start and never past the highest wave reached:")
    print()
    minutes = [row["away_minutes"] for row in tables[1]["rows"]]
    print("| World | " + " | ".join(span(m) for m in minutes) + " |")
    print("|---|" + "---|" * len(minutes))
    for w, name in WORLDS:
        cells = [f"{r['cookies']:,} ({r['cookies_with_advert']:,}), {r['waves']} wave{'' if r['waves'] == 1 else 's'}"
                 for r in tables[w]["rows"]]
        print(f"| {w} {name} | " + " | ".join(cells) + " |")
    print()

    jobs = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for w, _ in WORLDS:
            for hours, _ in SPANS:
                for seed in a.seeds:
                    jobs[(w, hours, seed)] = pool.submit(
                        sim, a.bin, "--world", str(w), "--waves", "1000", "--seed", str(seed), "--strategy", "greedy",
                        "--sessions", SESSIONS, "--max-hours", str(hours), "--json")
        results = {key: job.result()["summary"] for key, job in jobs.items()}
    print(f"A greedy bot that plays 10 minutes every 4 hours and takes the away cookies at each return (seeds {', '.join(map(str, a.seeds))}):")
    print()
    print("| World | " + " | ".join(f"Highest wave after {label}" for _, label in SPANS) +
          " | " + " | ".join(f"Away cookies in {label}" for _, label in SPANS) + " |")
    print("|---|" + "---|" * (2 * len(SPANS)))
    for w, name in WORLDS:
        waves = [" / ".join(str(results[(w, h, s)]["highest_wave"]) for s in a.seeds) for h, _ in SPANS]
        cookies = [" / ".join(f"{results[(w, h, s)]['away']['away_cookies']:,}" for s in a.seeds) for h, _ in SPANS]
        print(f"| {w} {name} | " + " | ".join(waves) + " | " + " | ".join(cookies) + " |")


if __name__ == "__main__":
    main()
