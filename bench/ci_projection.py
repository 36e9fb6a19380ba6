#!/usr/bin/env python3
"""What a cold `.ci/run` costs once the whole game is translated, from the
figures of today's tree.

  bench/ci_projection.py MAIN_BUILD TSAN_BUILD [--tests BUILD] [--tests-cpu S] [--setup S] [--scale F] [--cores N]

MAIN_BUILD and TSAN_BUILD are cold builds made by bench/cold_build.sh (the
sanitizer one with scripts/tsan's options and targets), MAIN_BUILD's tests
run once by ctest (its Testing/Temporary/CTestCostData.txt holds each test's
seconds; TESTS_CPU, the run's user + system seconds, turns them into CPU
seconds). SETUP is the seconds scripts/setup takes (default 0: the packages
are there).

The model: the game's ports, their tests, the tests' guest code and the
link of the tests grow by SCALE (default 5: the whole game is about 19,000
guest functions, five times today's), and so do, to be safe, the build's
untimed steps (guest code, generators); every other directory stays as it
is. The build's CPU
seconds are spread over N cores (default 8); a phase's wall time lies
between that or its longest step (the link of the game's tests grown by
SCALE, if longer), whichever is more, and the two added. The tests likewise,
the game's grown by SCALE.
"""
import argparse
import collections
import json
import os
import re
import subprocess
import sys

GROWING_DIRS = re.compile(r"^(libs/game/tests|libs/game/tu(/.*)?|\(build\)/libs/game/tests/guest)$")
GROWING_TESTS = re.compile(r"^game_tests_\d+$")


def build_cost(build):
    here = os.path.dirname(os.path.abspath(__file__))
    out = subprocess.run([os.path.join(here, "build_cost.sh"), build], check=True, capture_output=True,
                         text=True).stdout
    rows = {}
    for line in out.splitlines():
        m = re.match(r"^(\S.*?)\s+(\d+)\s+([\d.]+)(\s+\d+\s+[\d.]+)?$", line)
        if m:
            rows[m.group(1)] = float(m.group(3))
    return rows


def step_seconds(build):
    """CPU seconds of each timed step, by output."""
    steps = {}
    with open(os.path.join(build, "step_times.tsv")) as f:
        for line in f:
            seconds, out = line.rstrip("\n").split("\t")
            steps[out] = float(seconds)
    return steps


def build_figures(build, scale):
    """CPU seconds of the build now and grown, what grows of it, and the
    longest step once grown."""
    rows = build_cost(build)
    timed = rows.pop("(compile steps)") + rows.pop("(links)")
    with open(os.path.join(build, "build_time.txt")) as f:
        _, user, system = (float(x) for x in f.read().split())
    now = user + system
    # The steps bench/step_time does not see (assembling and embedding guest
    # code, generators) are counted as growing, all of them.
    untimed = max(now - timed, 0.0)
    links = step_seconds(build)
    game_links = [s for out, s in links.items() if re.search(r"libs/game/tests/game_tests_\d+$", out)]
    growing = sum(s for d, s in rows.items() if GROWING_DIRS.match(d)) + sum(game_links) + untimed
    longest = max(max(links.values(), default=0.0), max(game_links, default=0.0) * scale)
    return now, now + (scale - 1) * growing, growing, longest


def test_figures(build, scale, cpu, game_cpu):
    """CPU seconds of the tests' run now and grown, what grows of it, and the
    longest test. A test's seconds in the cost data are wall seconds; CPU
    (user + system seconds of the whole run) shares them out by the same
    ratio, which counts a test that runs many processes (the fuzz build) as
    less than it is and so the game's tests as more."""
    costs = {}
    path = os.path.join(build, "Testing", "Temporary", "CTestCostData.txt")
    with open(path) as f:
        for line in f:
            parts = line.split()
            if line.startswith("---"):
                break
            if len(parts) == 3:
                costs[parts[0]] = float(parts[2])
    listing = json.loads(subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], check=True,
                                        capture_output=True, text=True).stdout)
    by_program = collections.Counter()
    for test in listing["tests"]:
        program = os.path.basename(test["command"][0]) if test.get("command") else "?"
        by_program[program] += costs.get(test["name"], 0.0)
    wall = sum(by_program.values())
    ratio = cpu / wall if cpu else 1.0
    now = wall * ratio
    growing = game_cpu if game_cpu else sum(s for p, s in by_program.items() if GROWING_TESTS.match(p)) * ratio
    longest = max(costs.values(), default=0.0)
    return now, now + (scale - 1) * growing, growing, longest


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("main_build")
    p.add_argument("tsan_build")
    p.add_argument("--tests", help="the build whose ctest run counts (default MAIN_BUILD)")
    p.add_argument("--tests-cpu", type=float, help="user + system seconds of that ctest run")
    p.add_argument("--game-tests-cpu", type=float,
                   help="user + system seconds of a ctest run of the game's tests alone (ctest -I with their numbers)")
    p.add_argument("--setup", type=float, default=0.0)
    p.add_argument("--scale", type=float, default=5.0)
    p.add_argument("--cores", type=int, default=8)
    a = p.parse_args()

    m_now, m_later, m_growing, m_tail = build_figures(a.main_build, a.scale)
    t_now, t_later, _, t_tail = build_figures(a.tsan_build, a.scale)
    r_now, r_later, r_growing, r_tail = test_figures(a.tests or a.main_build, a.scale, a.tests_cpu, a.game_tests_cpu)

    # Between the bounds of any schedule that keeps the cores busy: the work
    # spread over the cores or the longest step, and the two added.
    rows = [
        ("setup", a.setup, a.setup, a.setup, 0.0),
        ("main build", m_now, m_later, m_later / a.cores, m_tail),
        ("sanitizer build", t_now, t_later, t_later / a.cores, t_tail),
        ("tests", r_now, r_later, r_later / a.cores, r_tail),
    ]
    print(f"{'':<18}{'now CPU-s':>12}{'whole game CPU-s':>18}{'wall on ' + str(a.cores) + ' cores':>24}")
    low = high = 0.0
    for name, now, later, spread, tail in rows:
        lo, hi = max(spread, tail), spread + tail
        low += lo
        high += hi
        print(f"{name:<18}{now:>12.0f}{later:>18.0f}{lo:>14.0f} to {hi:>5.0f} s")
    print(f"{'.ci/run':<18}{'':>30}{low:>14.0f} to {high:>5.0f} s = {low / 60:.1f} to {high / 60:.1f} min")
    print(f"(growing by {a.scale:g}: of the main build {m_growing:.0f} CPU-s, of the tests' run {r_growing:.0f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
