#!/usr/bin/env python3
"""A login-like run of 8 programs, each working for a while at its start (computing and reading
its files from the disk), started five ways side by side in each round:
  no pauses    every program at once, as a list without pauses starts them;
  1 s pauses   pause_after=1000 on each, as a user would guess;
  idle         start_when=idle on each;
  settled      wait=settled on each;
  both         start_when=idle and wait=settled on each.
Prints, as medians over the rounds: the time until every program had done its starting work (all
ready), until the launcher ended, how long the CPUs were saturated (a task waited for a CPU at
least half of a 100 ms slice, from Linux's pressure figures) and how long tasks waited for the
disk as much, and how long one program took on average from its start to being ready.
Usage: bench-login.py LAUNCHER LOAD_PROGRAM [rounds] [work_ms] [megabytes]"""

import os
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

PROGRAMS = 8
WAYS = {
    "no pauses": "",
    "1 s pauses": "pause_after=1000\n",
    "idle": "start_when=idle\n",
    "settled": "wait=settled\n",
    "both": "start_when=idle\nwait=settled\n",
}


def now_ms():
    return time.clock_gettime(time.CLOCK_MONOTONIC) * 1000.0


def pressure(kind):
    with open(f"/proc/pressure/{kind}") as figures:
        for line in figures:
            if line.startswith("some"):
                return int(line.split("total=")[1])
    return 0


class Sampler(threading.Thread):
    """The pressure figures every 100 ms while a way runs."""

    def __init__(self):
        super().__init__(daemon=True)
        self.samples = []
        self.running = True

    def run(self):
        while self.running:
            self.samples.append((now_ms(), pressure("cpu"), pressure("io")))
            time.sleep(0.1)

    def saturated_ms(self, until_ms, which):
        """The time, until until_ms, in slices where tasks waited at least half of the slice;
        which: 1 for the CPUs, 2 for the disk."""
        total = 0.0
        for before, after in zip(self.samples, self.samples[1:]):
            if before[0] >= until_ms:
                break
            span_us = (after[0] - before[0]) * 1000.0
            if span_us > 0 and (after[which] - before[which]) / span_us >= 0.5:
                total += after[0] - before[0]
        return total


def wait_until_calm():
    """Lets the machine settle between ways: CPU and I/O pressure under 5 % for a second."""
    deadline = time.time() + 30
    while time.time() < deadline:
        c0, i0, t0 = pressure("cpu"), pressure("io"), now_ms()
        time.sleep(1)
        span_us = (now_ms() - t0) * 1000.0
        if max(pressure("cpu") - c0, pressure("io") - i0) / span_us < 0.05:
            return


def run_way(launcher, load, folder, way, work_ms):
    records = [os.path.join(folder, f"ready-{i}") for i in range(PROGRAMS)]
    for record in records:
        if os.path.exists(record):
            os.remove(record)
    sections = ""
    for i in range(PROGRAMS):
        data = os.path.join(folder, f"data-{i}")
        sections += (f"[P{i}]\nprogram={load}\nparams={work_ms} {data} {records[i]} 120000\n"
                     + WAYS[way])
    order = ",".join(f"P{i}" for i in range(PROGRAMS))
    listed = os.path.join(folder, "login.zrv")
    with open(listed, "w") as list_file:
        list_file.write(f"[config]\norder={order}\nvisible=0\n{sections}")
    wait_until_calm()
    sampler = Sampler()
    sampler.start()
    began = now_ms()
    launcher_run = subprocess.Popen([launcher, listed])
    launcher_run.wait(timeout=600)
    launcher_ended = now_ms() - began
    deadline = time.time() + 300
    while not all(os.path.exists(r) and os.path.getsize(r) > 0 for r in records):
        if time.time() > deadline:
            sys.exit(f"{way}: not every program became ready")
        time.sleep(0.05)
    sampler.running = False
    sampler.join()
    starts, readies = [], []
    for record in records:
        with open(record) as lines:
            start, ready, pid = (int(x) for x in lines.read().split())
        starts.append(start)
        readies.append(ready)
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    all_ready = max(readies) - began
    return {
        "all ready": all_ready / 1000.0,
        "launcher ended": launcher_ended / 1000.0,
        "CPUs saturated": sampler.saturated_ms(began + all_ready, 1) / 1000.0,
        "waiting on disk": sampler.saturated_ms(began + all_ready, 2) / 1000.0,
        "one program's start": statistics.mean(r - s for s, r in zip(starts, readies)) / 1000.0,
    }


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    launcher, load = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    work_ms = int(sys.argv[4]) if len(sys.argv) > 4 else 1000
    megabytes = int(sys.argv[5]) if len(sys.argv) > 5 else 48
    if not os.path.exists("/proc/pressure/cpu"):
        sys.exit("this kernel has no pressure figures (/proc/pressure), which the figures need")
    # On the disk, not in a tmpfs, so that the files are read from it.
    with tempfile.TemporaryDirectory(dir="/var/tmp") as folder:
        block = os.urandom(1 << 20)
        for i in range(PROGRAMS):
            with open(os.path.join(folder, f"data-{i}"), "wb") as data:
                for _ in range(megabytes):
                    data.write(block)
                data.flush()
                os.fsync(data.fileno())
        results = {way: [] for way in WAYS}
        for _ in range(rounds):
            for way in WAYS:
                results[way].append(run_way(launcher, load, folder, way, work_ms))
    print(f"{PROGRAMS} programs, each {work_ms} ms of CPU and {megabytes} MB read at its start, "
          f"{os.cpu_count()} CPUs; medians of {rounds} rounds, in seconds")
    figures = list(next(iter(results.values()))[0].keys())
    print(f"{'':<12}" + "".join(f"{name:>21}" for name in figures))
    base = {name: statistics.median(r[name] for r in results["no pauses"]) for name in figures}
    for way, runs in results.items():
        cells = ""
        for name in figures:
            value = statistics.median(r[name] for r in runs)
            ratio = value / base[name] if base[name] > 0 else 0.0
            cells += f"{value:>12.2f} ({ratio:5.2f}x)"
        print(f"{way:<12}" + cells)


if __name__ == "__main__":
    main()
