#!/usr/bin/env python3
"""measure_frames.py [BUILD_DIR]: what a frame costs, as a ratio to the floor.

Runs build/bench/frame_cost (five repetitions, medians) and prints each figure in
microseconds, frames per second and times the five-page memcpy floor measured in
the same run. Then plays stage 4 through niblo-headless on one core (taskset -c 0)
with nobody steering, until just before the last life is lost, and prints the
runner's frames per second: (4000 - 100) ticks over the difference of the best of
five runs of 4000 and of 100 ticks, so loading the game does not count.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
bench = subprocess.run(
    [os.path.join(build, "bench", "frame_cost"), "--benchmark_repetitions=5",
     "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
    check=True, capture_output=True, text=True)
medians = {b["run_name"]: b["real_time"] for b in json.loads(bench.stdout)["benchmarks"]
           if b.get("aggregate_name") == "median"}
floor = medians["BM_MemcpyFivePages"]
print(f"{'benchmark':34} {'us':>7} {'frames/s':>9} {'x floor':>8}")
for name, ns in medians.items():
    print(f"{name:34} {ns / 1000:7.1f} {1e9 / ns:9.0f} {ns / floor:8.2f}")

work = tempfile.mkdtemp()
try:
    game = os.path.join(work, "game")
    shutil.copytree(os.path.join(build, "game"), game)
    keys = os.path.join(work, "keys.txt")
    with open(keys, "w") as f:
        f.write("10 +Enter\n11 -Enter\n70 +Enter\n71 -Enter\n")
    runner = os.path.join(game, "niblo-headless")

    def best(ticks):
        times = []
        for _ in range(5):
            start = time.perf_counter()
            subprocess.run(["taskset", "-c", "0", runner, "--data", game, "--keys", keys,
                            "--stage", "4", "--ticks", str(ticks)], check=True)
            times.append(time.perf_counter() - start)
        return min(times)

    seconds = best(4000) - best(100)
    print(f"headless runner, stage 4 in play: {3900 / seconds:.0f} frames/s on one core")
finally:
    shutil.rmtree(work)
