"""Runs the benchmark programs and prints a Markdown table of their figures beside their floors.

Start-up is measured from outside the process: wall time from spawning it until it ends (it ends
itself right after its first frame), instructions with callgrind, peak memory from
/usr/bin/time -v. The in-process figures come from bench_game (Google Benchmark).
"""

import json
import os
import platform
import re
import statistics
import subprocess
import sys
import tempfile
import time

# The Xvfb starter is the real-window test's; imported from the source tree, it leaves no
# byte-code cache there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "support"))
from xvfb import Xvfb, XvfbError  # noqa: E402

BENCH = sys.argv[1]
QUICK = "--quick" in sys.argv[2:]
WALL_RUNS = 7 if QUICK else 21
CALLGRIND_RUNS = 1 if QUICK else 3
RSS_RUNS = 3 if QUICK else 7
FIRST_RUNS = 5 if QUICK else 15
REPETITIONS = 5 if QUICK else 15

GAME = os.path.join(BENCH, "bench_startup_game")
FLOOR = os.path.join(BENCH, "bench_startup_floor")
INPROCESS = os.path.join(BENCH, "bench_game")

runtime_dir = tempfile.mkdtemp(prefix="caption-bench-")
os.chmod(runtime_dir, 0o700)
BASE_ENV = dict(os.environ, XDG_RUNTIME_DIR=runtime_dir, QT_QPA_PLATFORMTHEME="",
                LANG="C.UTF-8", LC_ALL="C.UTF-8")


def env_for(platform_name, display=None):
    env = dict(BASE_ENV, QT_QPA_PLATFORM=platform_name)
    if display:
        env["DISPLAY"] = display
    return env


def check_run(argv, env):
    result = subprocess.run(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True)
    if result.returncode != 0:
        sys.exit(f"{' '.join(argv)} failed ({result.returncode}):\n{result.stderr}")
    return result


# The one core that wall-time runs and the in-process benchmarks are pinned to: the last one this
# process may use. A benchmark that hops between cores pays for it in its figures. The fresh
# processes of the first-composing figure are not pinned: their first composing waits on Qt's own
# threads, which one core would run in turn.
CORE = max(os.sched_getaffinity(0))
PINNED = ["taskset", "-c", str(CORE)]


def wall_ms(program, env):
    samples = []
    for _ in range(WALL_RUNS):
        start = time.perf_counter()
        result = subprocess.run(PINNED + [program], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        samples.append((time.perf_counter() - start) * 1e3)
        if result.returncode != 0:
            sys.exit(f"{program} failed ({result.returncode})")
    return samples[1:]  # the first run warms the page cache


def instructions(program, env):
    samples = []
    for _ in range(CALLGRIND_RUNS):
        with tempfile.NamedTemporaryFile(suffix=".callgrind") as out:
            check_run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out.name,
                       program], env)
            totals = re.search(rb"^(?:summary|totals): *(\d+)", out.read(), re.M)
            samples.append(int(totals.group(1)) / 1e6)
    return samples


def max_rss_mib(program, env):
    samples = []
    for _ in range(RSS_RUNS):
        result = check_run(["/usr/bin/time", "-v", program], env)
        kib = re.search(r"Maximum resident set size \(kbytes\): (\d+)", result.stderr)
        samples.append(int(kib.group(1)) / 1024)
    return samples


rows = []


def fmt(samples, unit, digits):
    median = statistics.median(samples)
    return (f"{median:.{digits}f} {unit}",
            f"{min(samples):.{digits}f}–{max(samples):.{digits}f}", median)


def row(what, samples, unit, digits, floor=None, target=None):
    median_text, range_text, median = fmt(samples, unit, digits)
    floor_text = ratio_text = "—"
    if floor is not None:
        floor_text = fmt(floor, unit, digits)[0]
        ratio_text = f"{median / statistics.median(floor):.2f}×"
    verdict = ""
    if target is not None:
        limit, kind = target
        value = median / statistics.median(floor) if kind == "ratio" else median
        verdict = ("met" if value <= limit else "missed") + (
            f" (≤ {limit:.2f}×)" if kind == "ratio" else f" (≤ {limit:g} {unit})")
    rows.append((what, median_text, range_text, floor_text, ratio_text, verdict))
    print(f"  {what}: {median_text} [{range_text}] {ratio_text} {verdict}", file=sys.stderr)


def startup(label, env):
    game_i, floor_i = instructions(GAME, env), instructions(FLOOR, env)
    row(f"start-up, {label}: instructions", game_i, "M", 1, floor_i, (1.10, "ratio"))
    game_w, floor_w = wall_ms(GAME, env), wall_ms(FLOOR, env)
    row(f"start-up, {label}: wall time, one core", game_w, "ms", 1, floor_w, (1.10, "ratio"))
    game_m, floor_m = max_rss_mib(GAME, env), max_rss_mib(FLOOR, env)
    row(f"start-up, {label}: peak memory", game_m, "MiB", 1, floor_m, (1.15, "ratio"))


print("start-up offscreen…", file=sys.stderr)
startup("offscreen", env_for("offscreen"))
print("start-up under Xvfb…", file=sys.stderr)
try:
    server = Xvfb()
except XvfbError as e:
    sys.exit(str(e))
with server:
    startup("Xvfb", env_for("xcb", server.display))

print("composing, saving, counting…", file=sys.stderr)
offscreen = env_for("offscreen")
firsts = {}
for mode in ("--first-compose", "--first-compose-split"):
    for _ in range(FIRST_RUNS):
        result = check_run([INPROCESS, mode], offscreen)
        for key, value in json.loads(result.stdout.strip().splitlines()[-1]).items():
            firsts.setdefault(key, []).append(value)

with tempfile.NamedTemporaryFile(suffix=".json") as out:
    check_run(PINNED + [INPROCESS, f"--benchmark_repetitions={REPETITIONS}",
               "--benchmark_out=" + out.name, "--benchmark_out_format=json",
               "--benchmark_display_aggregates_only=true"], offscreen)
    report = json.load(out)

samples, counters = {}, {}
for b in report["benchmarks"]:
    if b.get("run_type") == "iteration":
        name = b["run_name"]
        name = name.replace("/manual_time", "")
        samples.setdefault(name, []).append(b["real_time"])  # milliseconds
        if "flush_ms" in b:
            counters.setdefault(name, []).append(b["flush_ms"])

row("composing, warm: 完成 to 画板9 repainted", samples["compose"], "ms", 2, None,
    (1.5, "absolute"))
row("  the three CountCharacters", samples["compose/count_characters_x3"], "ms", 2)
row("  the three WriteTextAt", samples["compose/write_text_at_x3"], "ms", 3)
row("  the repaint", samples["compose/repaint"], "ms", 3)
row("composing, first after start-up", firsts["first_compose_ms"], "ms", 2, None,
    (6, "absolute"))
row("  the three CountCharacters", firsts["first_count_characters_x3_ms"], "ms", 2)
row("  the three WriteTextAt", firsts["first_write_text_at_x3_ms"], "ms", 2)
row("  the repaint", firsts["first_repaint_ms"], "ms", 2)
floor_write = samples["save/floor_single_write"]
row("saving: TakePicture + WriteBytesToFile, flush excluded", samples["save"], "ms", 3,
    floor_write, (2.0, "ratio"))
row("  TakePicture (encoding)", samples["save/take_picture"], "ms", 3)
row("  WriteBytesToFile, flush excluded", samples["save/write_bytes_to_file"], "ms", 3,
    floor_write)
row("  the flush (fsync in WriteBytesToFile)", counters["save"], "ms", 3)
row("character count: one CountCharacters", samples["count_characters"], "ms", 3, None,
    (0.2, "absolute"))

cpu = "unknown"
with open("/proc/cpuinfo") as info:
    for line in info:
        if line.startswith("model name"):
            cpu = line.split(":", 1)[1].strip()
            break
print()
print(f"Machine: {os.cpu_count()} cores (nproc {len(os.sched_getaffinity(0))}), {cpu}, "
      f"{platform.system()} {platform.release()}; "
      f"{WALL_RUNS - 1} wall-time runs pinned to core {CORE}, {CALLGRIND_RUNS} callgrind runs, "
      f"{RSS_RUNS} memory runs, {FIRST_RUNS} fresh processes per first-composing figure, "
      f"{REPETITIONS} repetitions of each in-process benchmark, on that core too. The save floor "
      f"is one write call of the same bytes to a new file in {tempfile.gettempdir()}.")
print()
print("| Figure | Median | Range | Floor (median) | Ratio | Target |")
print("| --- | --- | --- | --- | --- | --- |")
for r in rows:
    print("| " + " | ".join(r) + " |")
