#!/usr/bin/env python3
"""Prints the daily-player table of docs/BALANCE.md: per world, the simulator's greedy bot playing
in sessions for a week, once as a daily player (`--daily yes`: the login calendar, the goals, the
shop's free boxes and the drones' chests at each session's start) and once as a player who never
opens those panels (`--daily no`).

    python3 assets/tools/daily_table.py --bin build/default/apps/ovenkeep [--seeds 1 2 3] [--sessions 10,240]
"""
import argparse
import concurrent.futures
import json
import os
import subprocess

WORLDS = [(1, "The Kitchen"), (2, "Snack Station"), (3, "Jurassic Jungle")]
WEEK_HOURS = 168
COLUMNS = [
    ("Highest wave after a day", lambda s: s["highest_wave_after_day"]),
    ("Highest wave after a week", lambda s: s["highest_wave"]),
    ("Rainbow cookies from the daily loops", lambda s: s["daily_loops"]["rainbow_cookies"]),
    ("Rainbow cookies earned", lambda s: s["rainbow_cookies_earned"]),
    ("Cupcakes", lambda s: s["cupcakes"]),
    ("Chests opened", lambda s: s["chests_opened"]),
    ("Card levels", lambda s: s["card_levels"]),
]
LOOPS = [("login_streak", "Login calendar"), ("challenges", "Goals"), ("shop", "Shop")]


def sim(binary, *args):
    out = subprocess.run([binary, "sim", *args], check=True, capture_output=True, text=True).stdout
    return json.loads(out.strip().splitlines()[-1])


def cells(values):
    return " / ".join(f"{v:,}" for v in values)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default="build/default/apps/ovenkeep")
    parser.add_argument("--seeds", nargs="+", type=int, default=[1, 2, 3])
    parser.add_argument("--sessions", default="10,240", help="PLAY,AWAY in minutes")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    a = parser.parse_args()

    jobs = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for w, _ in WORLDS:
            for daily in ("yes", "no"):
                for seed in a.seeds:
                    jobs[(w, daily, seed)] = pool.submit(
                        sim, a.bin, "--world", str(w), "--waves", "1000", "--seed", str(seed), "--strategy", "greedy",
                        "--sessions", a.sessions, "--max-hours", str(WEEK_HOURS), "--daily", daily, "--json")
        results = {key: job.result()["summary"] for key, job in jobs.items()}

    play, away = a.sessions.split(",")
    print(f"A greedy bot that plays {play} minutes, leaves for {away} and comes back, for a week, as a daily player")
    print(f"and as one who never opens the panels (seeds {', '.join(map(str, a.seeds))}):")
    print()
    print("| World | Daily loops | " + " | ".join(name for name, _ in COLUMNS) + " |")
    print("|---|---|" + "---|" * len(COLUMNS))
    for w, name in WORLDS:
        for daily in ("yes", "no"):
            row = [cells(get(results[(w, daily, s)]) for s in a.seeds) for _, get in COLUMNS]
            print(f"| {w} {name} | {daily} | " + " | ".join(row) + " |")
    print()
    print("What each loop paid the daily player in the week (claims; rainbow cookies, cupcakes, chests, cards):")
    print()
    print("| World | " + " | ".join(label for _, label in LOOPS) + " |")
    print("|---|" + "---|" * len(LOOPS))
    for w, name in WORLDS:
        row = []
        for loop, _ in LOOPS:
            tallies = [results[(w, "yes", s)]["daily_loops"][loop] for s in a.seeds]
            row.append("; ".join(f"{t['claims']} claims: {t['rainbow_cookies']:,} / {t['cupcakes']} / {t['chests']} / {t['cards']}"
                                 for t in tallies))
        print(f"| {w} {name} | " + " | ".join(row) + " |")


if __name__ == "__main__":
    main()
