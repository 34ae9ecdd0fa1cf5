#!/usr/bin/env python3
"""Runs each job and its baseline in turns and prints the ratios of their times: the
median over the rounds of wall-clock time, and of CPU time (user + system), which a busy
machine disturbs less.

usage: compare.py [--less SECONDS] ROUNDS NAME GOAL 'JOB' 'BASELINE' [NAME GOAL 'JOB' 'BASELINE' ...]
Each JOB and BASELINE is a shell command; its standard output is thrown away.
--less takes a wait that each JOB is known to spend idle off its wall-clock time.
"""
import os
import statistics
import subprocess
import sys
import time


def timed(command):
    before = os.times()
    start = time.perf_counter()
    subprocess.run(command, shell=True, check=True, stdout=subprocess.DEVNULL)
    wall = time.perf_counter() - start
    after = os.times()
    cpu = (after.children_user - before.children_user) + (
        after.children_system - before.children_system)
    return wall, cpu


def main():
    args = sys.argv[1:]
    less = 0.0
    if args[:1] == ["--less"] and len(args) > 1:
        less = float(args[1])
        args = args[2:]
    if len(args) < 5 or (len(args) - 1) % 4:
        sys.exit(__doc__)
    rounds = int(args[0])
    jobs = [args[i : i + 4] for i in range(1, len(args), 4)]
    walls = {name: [] for name, _, _, _ in jobs}
    cpus = {name: [] for name, _, _, _ in jobs}
    for _ in range(rounds):
        for name, _, job, baseline in jobs:
            base_wall, base_cpu = timed(baseline)
            wall, cpu = timed(job)
            wall -= less
            walls[name].append(wall / base_wall)
            cpus[name].append(cpu / max(base_cpu, 1e-3))
    for name, goal, _, _ in jobs:
        median = statistics.median(walls[name])
        print("%-28s %7.3f x  (rounds %.3f..%.3f; CPU time %.3f x)  goal <= %s  %s" % (
            name, median, min(walls[name]), max(walls[name]),
            statistics.median(cpus[name]), goal, "met" if median <= float(goal) else "MISSED"))


if __name__ == "__main__":
    main()
