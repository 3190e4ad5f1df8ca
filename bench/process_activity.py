#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a process does while it runs: the share of one core its threads take and their wake-ups (their
context switches) a second, from the scheduler's own counts. For bench/desktop_cost.sh.

Usage: process_activity.py PID
Samples every thread of the process every SAMPLE_SECONDS from its start until it is sent SIGTERM or
SIGINT, then prints "SHARE WAKEUPS": the percent of one core and the context switches a second over
the time between its first and its last sample. Each thread is followed by its own counts, so a thread
that starts or ends meanwhile counts for the time it was seen (summing the live threads at two moments
would lose what an ended thread did, and could even come out below zero).
"""
import os
import signal
import sys
import time

SAMPLE_SECONDS = 0.25


def thread_counts(pid):
    """{tid: (nanoseconds on a processor, context switches)} of the live threads."""
    counts = {}
    try:
        tids = os.listdir("/proc/%d/task" % pid)
    except OSError:
        return counts
    for tid in tids:
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as schedstat:
                ran = int(schedstat.read().split()[0])
            switches = 0
            with open("/proc/%d/task/%s/status" % (pid, tid)) as status:
                for line in status:
                    if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")):
                        switches += int(line.split()[1])
        except (OSError, ValueError, IndexError):
            continue  # ended between the listing and the reading
        counts[int(tid)] = (ran, switches)
    return counts


def main():
    pid = int(sys.argv[1])
    stopping = []
    for signal_number in (signal.SIGTERM, signal.SIGINT):
        signal.signal(signal_number, lambda number, frame: stopping.append(number))
    first_seen = thread_counts(pid)
    start = time.monotonic()
    last = dict(first_seen)
    ran = switches = 0
    end = start
    while True:
        if not stopping:
            time.sleep(SAMPLE_SECONDS)
        now = thread_counts(pid)
        end = time.monotonic()
        for tid, (tid_ran, tid_switches) in now.items():
            before = last.get(tid, (0, 0))  # a thread begun since the last sample counts from its start
            ran += tid_ran - before[0]
            switches += tid_switches - before[1]
        last.update(now)
        if stopping:
            break
    seconds = max(end - start, 1e-9)
    print("%.3f %.2f" % (ran / 1e7 / seconds, switches / seconds))


if __name__ == "__main__":
    main()
