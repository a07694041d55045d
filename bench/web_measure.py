"""The game on a web page, measured in headless chromium beside the native build:
a full-detail frame's cost, the time from opening the page to the menu, the size
of the site (and gzipped), and the processor the page takes idle in the menu.

usage: /usr/bin/python3 bench/web_measure.py   (after scripts/web --build-only and
       cmake --build --preset web --target niblo-web-frame-cost, and the default
       build's frame_cost)"""
import gzip
import json
import os
import re
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from browser import Browser, SiteServer  # noqa: E402

SITE = os.path.join(ROOT, "build-web", "site")
BENCH = os.path.join(ROOT, "build-web", "bench")
NATIVE = os.path.join(ROOT, "build", "bench", "frame_cost")
TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")


def native_frames():
    out = subprocess.run([NATIVE, "--benchmark_filter=BM_FullDetailFrame", "--benchmark_repetitions=5",
                          "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    medians = {}
    for run in json.loads(out)["benchmarks"]:
        if run.get("aggregate_name") == "median":
            stage = int(re.search(r"stage:(\d)", run["name"]).group(1))
            medians[stage] = run["real_time"] / 1000.0 if run["time_unit"] == "ns" else run["real_time"]
    return medians


def browser_frames():
    server, browser = SiteServer(BENCH), Browser()
    try:
        browser.open(server.url + "frame_cost.html")
        browser.wait_for("document.getElementById('out') && "
                         "document.getElementById('out').textContent.includes('done')", 300)
        text = browser.evaluate("document.getElementById('out').textContent")
        return {int(m.group(1)): float(m.group(2)) for m in re.finditer(r"stage (\d): ([\d.]+) us", text)}
    finally:
        browser.close()
        server.close()


def open_to_menu(times=5):
    server, results = SiteServer(SITE), []
    try:
        for _ in range(times):
            browser = Browser()
            try:
                browser.open(server.url + "index.html")
                results.append(browser.wait_for("window.Module && Module.niblo.firstFrameMs", 30))
                state = json.loads(browser.evaluate("Module.UTF8ToString(Module._niblo_state())"))
                assert state["screen"] == "menu", state
            finally:
                browser.close()
    finally:
        server.close()
    return results


def tree_cpu_seconds(pid):
    """Processor seconds of a process and all its descendants."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                fields = open("/proc/%s/stat" % entry).read().rsplit(")", 1)[1].split()
                children.setdefault(int(fields[1]), []).append(int(entry))
            except OSError:
                pass
    total, todo = 0, [pid]
    while todo:
        current = todo.pop()
        try:
            fields = open("/proc/%d/stat" % current).read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            pass
        todo.extend(children.get(current, []))
    return total / TICKS_PER_SECOND


def idle_cpu(seconds=10):
    server, browser = SiteServer(SITE), Browser()
    try:
        browser.open(server.url + "index.html")
        browser.wait_for("window.Module && Module.niblo.frames > 60", 30)
        time.sleep(2)
        before, frames = tree_cpu_seconds(browser.process.pid), browser.evaluate("Module.niblo.frames")
        time.sleep(seconds)
        used = tree_cpu_seconds(browser.process.pid) - before
        shown = browser.evaluate("Module.niblo.frames") - frames
        return 100.0 * used / seconds, shown / seconds
    finally:
        browser.close()
        server.close()


def site_sizes():
    rows = []
    for name in sorted(os.listdir(SITE)):
        data = open(os.path.join(SITE, name), "rb").read()
        rows.append((name, len(data), len(gzip.compress(data, 9))))
    return rows


def main():
    native, web = native_frames(), browser_frames()
    print("| stage | native | browser | browser / native |")
    print("|---|---|---|---|")
    for stage in sorted(native):
        print("| %d | %.1f us | %.1f us | %.2f |" % (stage, native[stage], web[stage], web[stage] / native[stage]))
    ratios = [web[s] / native[s] for s in native]
    print("browser / native: median %.2f, worst %.2f" % (statistics.median(ratios), max(ratios)))
    opened = open_to_menu()
    print("page opened to the menu shown: " + ", ".join("%.0f ms" % t for t in opened)
          + " (median %.0f ms)" % statistics.median(opened))
    total, total_gzip = 0, 0
    for name, size, packed in site_sizes():
        print("%-12s %9d bytes, %9d gzipped" % (name, size, packed))
        total, total_gzip = total + size, total_gzip + packed
    print("%-12s %9d bytes, %9d gzipped" % ("site", total, total_gzip))
    cpu, fps = idle_cpu()
    print("idle in the menu: %.1f %% of a core for chromium as a whole, %.1f frames a second" % (cpu, fps))


if __name__ == "__main__":
    main()
