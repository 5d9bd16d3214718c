#!/usr/bin/env python3
"""The figures of the app against their floors, each printed as one line: the figure, its floor,
their ratio, from medians of runs alternated in this one invocation. In process (document_bench):
a tick saved against the raw atomic write of the same bytes, and the PDF report. Timed runs of the
real program under Xvfb, side by side with a bare Qt Widgets window of the same size: start-up and
idle, on the sample routine of 40 tasks and grown to 400 and 4,000; a tick on Today through the
real app (tick_stall), to its frame and the longest stall of the UI thread. Every figure that
misses its goal is marked; with --check the script then exits with 1 (timings are no test: make
test never runs it)."""
import argparse
import collections
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

# Qt logs each flush of a top-level window's backing store under this category: its first line is
# the first frame on screen, the same for both programs.
PAINT_LOG = "qt.widgets.painting=true"
FIRST_FLUSH = "Flushing top level"
# The app shows a loading screen while it reads its data: its frame counts once the home is drawn.
HOME_DRAWN = "of mirelo::ui::MireloHome("
# A document refused as too large: the app starts over on the defaults, with the welcome.
HOME_OR_WELCOME_DRAWN = (HOME_DRAWN, "of mirelo::ui::WelcomePage(")
DRAWN = re.compile(r'Drawing QRegion\((.*?)\) of ([\w:]+)\(0x[0-9a-f]+(?:, name="([^"]*)")?')


def start_display(display):
    socket = "/tmp/.X11-unix/X" + display.lstrip(":")
    if os.path.exists(socket):
        return None
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 10
    while not os.path.exists(socket):
        if time.monotonic() > deadline or server.poll() is not None:
            sys.exit("bench: Xvfb did not start on " + display)
        time.sleep(0.02)
    return server


def environment(display, log_paint):
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", LD_LIBRARY_PATH=os.environ.get("MIRELO_BENCH_LIBRARY_PATH", ""))
    env.pop("QT_LOGGING_RULES", None)
    if log_paint:
        env["QT_LOGGING_RULES"] = PAINT_LOG
    return env


def status_kb(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def shared_libraries(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return len({line.split()[-1] for line in maps if ".so" in line.split()[-1]})


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def stop(process):
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def wait_for_frame(process, drawn, timeout):
    """The moment of the first flush after a line with `drawn`, or with any of a tuple of them
    (None: the first flush)."""
    deadline = time.monotonic() + timeout
    lines = []
    marks = (drawn,) if isinstance(drawn, str) else drawn
    for line in process.stderr:
        lines.append(line)
        if marks is not None and any(mark in line for mark in marks):
            marks = None
            drawn = None
        elif drawn is None and FIRST_FLUSH in line:
            return time.monotonic()
        if time.monotonic() > deadline:
            break
    stop(process)
    sys.exit("bench: no first frame from %s:\n%s" % (process.args[0], "".join(lines[-20:])))


def drain(process):
    """Keeps reading a program's log so that it never blocks on a full pipe."""
    import threading
    lines = []
    thread = threading.Thread(target=lambda: lines.extend(process.stderr), daemon=True)
    thread.start()
    return lines


def one_start(command, display, drawn):
    began = time.monotonic()
    process = subprocess.Popen(command, env=environment(display, True), stderr=subprocess.PIPE,
                               stdout=subprocess.DEVNULL, text=True, errors="replace")
    shown = wait_for_frame(process, drawn, 60)
    cpu = cpu_seconds(process.pid)
    drain(process)
    # What the first second after the first frame still loads counts too.
    time.sleep(1.0)
    peak = status_kb(process.pid, "VmHWM")
    libraries = shared_libraries(process.pid)
    stop(process)
    return shown - began, peak, libraries, cpu


def fresh_data(source):
    folder = tempfile.mkdtemp(prefix="mirelo-bench-")
    shutil.copytree(source, folder, dirs_exist_ok=True)
    return folder


# The scaled documents: the sample routine, and grown tenfold and a hundredfold.
TASK_COUNTS = (40, 400, 4000)
# Goals, as ratios to the floor or absolute limits.
STARTUP_GOAL = 1.3
MEMORY_GOAL = 1.5
TICK_GOAL = 1.3
IDLE_GOAL_PERCENT = 1.0
STALL_GOAL_MS = 100
GROWN_STARTUP_GOAL = 2.0
REPORT_GOAL_MS = 1000
# A document far past what a person's use makes: it opens, or the person is told it is too large
# and it stays untouched, within these.
HOSTILE_SECONDS = 5.0
HOSTILE_MB = 300
# The name repeats that grow the sample's history to about 10 MB.
LONG_HISTORY_REPEATS = 256

missed = []


def verdict(figure, ok):
    """The mark beside a figure: nothing when it meets its goal."""
    if ok:
        return ""
    missed.append(figure.strip())
    return "  <-- MISSES ITS GOAL"


def median(values):
    return statistics.median(values)


def line(figure, value, floor, unit, digits=0, goal=None, of=""):
    """One figure against its floor; `of` names what it measures in the list of missed goals."""
    ratio = value / floor if floor else float("inf")
    mark = "" if goal is None else f" (goal {goal})" + verdict(f"{of} {figure.strip()}",
                                                               ratio <= goal)
    print(f"{figure}: {value:.{digits}f} {unit}, floor {floor:.{digits}f} {unit}, "
          f"ratio {ratio:.2f}{mark}", flush=True)


def startup(args, data, tasks):
    app, bare = collections.defaultdict(list), collections.defaultdict(list)
    for run in range(args.runs):
        order = [("app", app), ("bare", bare)]
        if run % 2:
            order.reverse()
        for name, results in order:
            if name == "app":
                folder = fresh_data(data)
                measured = one_start([args.app, "--data-dir", folder], args.display, HOME_DRAWN)
                shutil.rmtree(folder, ignore_errors=True)
            else:
                measured = one_start([args.bare], args.display, None)
            for key, value in zip(("time", "peak", "libraries", "cpu"), measured):
                results[key].append(value)
    print(f"start-up at {tasks} tasks, launch to the first frame with Today ({args.runs} runs "
          "each, alternated):")
    of = f"start-up at {tasks} tasks:"
    line("  time", median(app["time"]) * 1000, median(bare["time"]) * 1000, "ms",
         goal=STARTUP_GOAL, of=of)
    # CPU time swings less than wall time on a busy machine; shown beside it, without a goal.
    line("  CPU time to it", median(app["cpu"]) * 1000, median(bare["cpu"]) * 1000, "ms")
    line("  peak memory", median(app["peak"]) / 1024, median(bare["peak"]) / 1024, "MB", 1,
         goal=MEMORY_GOAL, of=of)
    line("  shared libraries", median(app["libraries"]), median(bare["libraries"]), "")
    return median(app["time"])


def idle(args, data, tasks):
    folder = fresh_data(data)
    programs = {
        "app": subprocess.Popen([args.app, "--data-dir", folder], env=environment(args.display, False),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL),
        "bare": subprocess.Popen([args.bare], env=environment(args.display, False),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL),
    }
    # A third, logging what it draws over the same minute; its log costs CPU, so it is not timed.
    watched_folder = fresh_data(data)
    watched = subprocess.Popen([args.app, "--data-dir", watched_folder],
                               env=environment(args.display, True), stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True, errors="replace")
    wait_for_frame(watched, HOME_DRAWN, 60)
    drawn = drain(watched)
    time.sleep(5)  # past start-up
    seen = len(drawn)
    before = {name: cpu_seconds(p.pid) for name, p in programs.items()}
    time.sleep(args.idle_seconds)
    used = {name: cpu_seconds(p.pid) - before[name] for name, p in programs.items()}
    for process in [*programs.values(), watched]:
        stop(process)
    for removed in (folder, watched_folder):
        shutil.rmtree(removed, ignore_errors=True)
    percent = {name: 100 * seconds / args.idle_seconds for name, seconds in used.items()}
    print(f"idle at {tasks} tasks, Today open for {args.idle_seconds} s (goal under "
          f"{IDLE_GOAL_PERCENT:g} % of a core):")
    print(f"  CPU: {percent['app']:.2f} % of a core, floor {percent['bare']:.2f} %, "
          f"difference {percent['app'] - percent['bare']:.2f} points"
          + verdict(f"idle at {tasks} tasks", percent["app"] < IDLE_GOAL_PERCENT), flush=True)
    summarize_drawn(drawn[seen:], args.idle_seconds)


def summarize_drawn(lines, seconds):
    """Every widget region drawn: only what changes should be, the clock and the next task."""
    counts = collections.Counter()
    for text in lines:
        match = DRAWN.search(text)
        if match:
            area, kind, name = match.groups()
            counts[f"{kind}{'(' + name + ')' if name else ''} {area}"] += 1
    print(f"  drawn over those {seconds} s: "
          + ("; ".join(f"{what} x{n}" for what, n in counts.most_common()) or "nothing"), flush=True)


def in_process(args):
    output = subprocess.run(
        [args.document_bench, f"--benchmark_repetitions={args.runs}",
         "--benchmark_enable_random_interleaving=true", "--benchmark_format=json",
         "--benchmark_report_aggregates_only=true"],
        check=True, capture_output=True, text=True).stdout
    medians = {}
    for result in json.loads(output)["benchmarks"]:
        if result.get("aggregate_name") == "median":
            medians[result["run_name"]] = result
    tick, raw = medians["tickSaved"], medians["rawAtomicWrite"]
    print(f"a tick saved, retention-size document ({args.runs} repetitions each, interleaved):")
    line("  time", tick["real_time"], raw["real_time"], "us", goal=TICK_GOAL, of="tick saved:")
    line("  CPU time", tick["cpu_time"], raw["cpu_time"], "us", goal=TICK_GOAL,
         of="tick saved:")
    durable = medians["rawAtomicWriteDurable"]
    print("  against the raw write that also flushes the folder (the app does, so that a power "
          "cut cannot undo the rename):")
    line("    time", tick["real_time"], durable["real_time"], "us")
    line("    CPU time", tick["cpu_time"], durable["cpu_time"], "us")
    print(f"  encode alone: {medians['documentEncode']['real_time']:.0f} us; "
          f"read at start: {medians['documentLoad']['real_time']:.0f} us", flush=True)
    pdf, record = medians["reportPdf"], medians["reportRecord"]
    layout, drawing = medians["reportLayout"], medians["reportCairoWrite"]
    print(f"PDF report (goal under 1 s): {pdf['real_time']:.0f} ms for {pdf['pages']:.0f} pages "
          f"({pdf['KB']:.0f} KB): layout {layout['real_time']:.1f} ms, cairo writing "
          f"{drawing['real_time']:.1f} ms; record gathered in {record['real_time']:.0f} us"
          + verdict("PDF report", pdf["real_time"] < REPORT_GOAL_MS), flush=True)


def with_long_note(source, folder, note_bytes):
    """The sample with one check-in's note `note_bytes` long, written as the app writes it."""
    path = os.path.join(source, "preferences.json")
    with open(path, encoding="utf-8") as stored:
        outer = json.load(stored)
    key = next(iter(outer))
    document = json.loads(outer[key])
    document["checkIns"][0]["note"] = "a" * note_bytes
    outer[key] = json.dumps(document, ensure_ascii=False, separators=(",", ":"))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "preferences.json"), "w", encoding="utf-8") as written:
        json.dump(outer, written, ensure_ascii=False, separators=(",", ":"))


def large_documents(args, sample):
    """Documents far larger than a year of use makes: 10 MB of history opens; 100,000 tasks and
    a 60 MB note open or are refused plainly, untouched, within the hostile limits."""
    cases = []
    folder = tempfile.mkdtemp(prefix="mirelo-bench-history-")
    subprocess.run([args.writer, folder, "40", str(LONG_HISTORY_REPEATS)], check=True)
    cases.append(("10 MB of history", folder, False))
    folder = tempfile.mkdtemp(prefix="mirelo-bench-tasks-")
    subprocess.run([args.writer, folder, "100000"], check=True)
    cases.append(("100,000 tasks", folder, True))
    folder = tempfile.mkdtemp(prefix="mirelo-bench-note-")
    with_long_note(sample, folder, 60 * 1024 * 1024)
    cases.append(("a 60 MB note", folder, True))
    try:
        for name, data, hostile in cases:
            stored = os.path.join(data, "preferences.json")
            size = os.path.getsize(stored)
            with open(stored, "rb") as before:
                original = before.read()
            times, peaks = [], []
            for _ in range(max(1, args.runs // 2)):
                work = fresh_data(data)
                measured = one_start([args.app, "--data-dir", work], args.display,
                                     HOME_OR_WELCOME_DRAWN)
                with open(os.path.join(work, "preferences.json"), "rb") as after:
                    untouched = after.read() == original
                shutil.rmtree(work, ignore_errors=True)
                times.append(measured[0])
                peaks.append(measured[1] / 1024)
            seconds, peak = median(times), median(peaks)
            figure = f"{name} ({size / 1048576:.0f} MB): first frame in {seconds:.2f} s, " \
                     f"peak memory {peak:.0f} MB"
            if hostile:
                ok = seconds <= HOSTILE_SECONDS and peak <= HOSTILE_MB
                print(f"  {figure} (goal {HOSTILE_SECONDS:g} s, {HOSTILE_MB} MB; file "
                      f"{'untouched' if untouched else 'CHANGED'})"
                      + verdict(f"hostile document, {name}", ok and untouched), flush=True)
            else:
                print(f"  {figure}", flush=True)
    finally:
        for _, data, _ in cases:
            shutil.rmtree(data, ignore_errors=True)


def tick_stall(args, tasks):
    """A tick on Today through the real app: to the frame that shows it, and the longest time
    the UI thread did not answer after it and while each tab opened."""
    output = subprocess.run([args.tick_stall, str(tasks)], env=environment(args.display, False),
                            check=True, capture_output=True, text=True, timeout=600).stdout
    result = json.loads(output.strip().splitlines()[-1])
    frames = [ms for ms in result["tick_to_frame_ms"] if ms >= 0]
    tick, tabs = max(result["tick_stall_ms"]), max(result["tab_stall_ms"])
    print(f"a tick on Today at {tasks} tasks (goal: no stall over {STALL_GOAL_MS} ms):")
    print(f"  key press to the frame: median {median(frames) if frames else -1:.0f} ms; "
          f"longest stall after a tick {tick:.0f} ms"
          + verdict(f"tick stall at {tasks} tasks", tick <= STALL_GOAL_MS), flush=True)
    print(f"  longest stall while a tab opens: {tabs:.0f} ms "
          f"({', '.join(f'{ms:.0f}' for ms in result['tab_stall_ms'])})"
          + verdict(f"tab stall at {tasks} tasks", tabs <= STALL_GOAL_MS), flush=True)
    built = max(result["tick_stall_all_tabs_ms"])
    print(f"  longest stall after a tick with every tab built: {built:.0f} ms"
          + verdict(f"tick stall with every tab at {tasks} tasks", built <= STALL_GOAL_MS),
          flush=True)


def in_desktop_session():
    """Runs this script again inside a session as a desktop gives one: a session bus and an
    unlocked login keyring, in a home of its own. Without a bus, each start would wait on D-Bus
    autolaunch and a keyring prompt, and the figures would time those instead of the app."""
    if os.environ.get("MIRELO_BENCH_SESSION") or not shutil.which("dbus-run-session"):
        return
    home = tempfile.mkdtemp(prefix="mirelo-bench-home-")
    runtime = os.path.join(home, "run")
    os.mkdir(runtime, 0o700)
    env = dict(os.environ, MIRELO_BENCH_SESSION="1", HOME=home, XDG_RUNTIME_DIR=runtime,
               XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"))
    start_keyring = ('if command -v gnome-keyring-daemon >/dev/null; then printf bench | '
                     'gnome-keyring-daemon --unlock --daemonize --components=secrets >/dev/null; '
                     'fi; exec "$@"')
    try:
        code = subprocess.call(["dbus-run-session", "--", "sh", "-c", start_keyring, "sh",
                                sys.executable, *sys.argv], env=env)
    finally:
        shutil.rmtree(home, ignore_errors=True)
    sys.exit(code)


def main():
    in_desktop_session()
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--app", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--writer", required=True, help="the program that writes the document")
    parser.add_argument("--document-bench", required=True)
    parser.add_argument("--display", default=os.environ.get("MIRELO_BENCH_DISPLAY", ":83"))
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--idle-seconds", type=int, default=60)
    parser.add_argument("--tick-stall", help="the program that times a tick on Today")
    parser.add_argument("--skip-idle", action="store_true")
    parser.add_argument("--check", action="store_true",
                        help="exit with 1 when a figure misses its goal")
    args = parser.parse_args()

    server = start_display(args.display)
    documents = {tasks: tempfile.mkdtemp(prefix=f"mirelo-bench-{tasks}-") for tasks in TASK_COUNTS}
    try:
        for tasks, data in documents.items():
            subprocess.run([args.writer, data, str(tasks)], check=True)
            size = os.path.getsize(os.path.join(data, "preferences.json"))
            print(f"document of {tasks} tasks: {size / 1024:.0f} KB")
        in_process(args)
        starts = {tasks: startup(args, data, tasks) for tasks, data in documents.items()}
        grown = starts[TASK_COUNTS[-1]] / starts[TASK_COUNTS[0]]
        print(f"start-up at {TASK_COUNTS[-1]} tasks against {TASK_COUNTS[0]}: ratio {grown:.2f} "
              f"(goal under {GROWN_STARTUP_GOAL:g})"
              + verdict("start-up growth", grown < GROWN_STARTUP_GOAL), flush=True)
        print("large documents (launch to the first frame with Today, or with the notice that the "
              "document is too large):", flush=True)
        large_documents(args, documents[TASK_COUNTS[0]])
        if args.tick_stall:
            for tasks in TASK_COUNTS:
                tick_stall(args, tasks)
        if not args.skip_idle:
            for tasks, data in documents.items():
                idle(args, data, tasks)
    finally:
        for data in documents.values():
            shutil.rmtree(data, ignore_errors=True)
        if server:
            server.terminate()
            server.wait()
    if missed:
        print("missing their goals: " + "; ".join(missed), flush=True)
        if args.check:
            sys.exit(1)


if __name__ == "__main__":
    main()
