#!/usr/bin/env python3
"""Runs a program and prints its peak resident memory and the peak of what it wrote itself.

    peak_memory.py PROGRAM [ARGS...]

Prints two numbers in KiB on one line: the peak RSS the kernel kept for the process, and the
peak of its dirty pages (RSS less the clean pages mapped from files, such as the GL driver's and
the JVM's code, which the system shares and can drop at any time), sampled every 5 ms.
"""
import resource
import subprocess
import sys
import time


def dirty_kib(pid):
    fields = {}
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        for line in rollup:
            name, _, rest = line.partition(":")
            parts = rest.split()
            if parts and parts[-1] == "kB":
                fields[name] = int(parts[0])
    return fields["Rss"] - fields.get("Shared_Clean", 0) - fields.get("Private_Clean", 0)


def main():
    child = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    peak_dirty = 0
    while child.poll() is None:
        try:
            peak_dirty = max(peak_dirty, dirty_kib(child.pid))
        except (OSError, KeyError):
            pass  # gone between the poll and the read
        time.sleep(0.005)
    # The one child this script ran, reaped by poll().
    peak_rss = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    print(peak_rss, peak_dirty)
    return child.returncode


if __name__ == "__main__":
    sys.exit(main())
