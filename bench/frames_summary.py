#!/usr/bin/env python3
"""Summarises the frame logs of bench/frames (tressly --frames FILE), one or more runs.

    frames_summary.py [--wall] FRAMES.tsv [FRAMES.tsv ...]

Times are what the main thread ran in each frame (its CPU time), so that the preemptions of a
busy shared machine do not count as the game's frames; --wall takes the wall time instead.

Per scene (a transition's frames under "to X"): frames, median and worst main-thread frame in
ms and their ratio, and the most texture bytes held in GL. Then the demo's worst frame over its
median, the worst frames, and texture bytes held over bytes drawn from the second frame after
each scene change: over all those frames, and over those in which no picture asked for ahead
was on its way in (a picker's, a tool-bar page's or the portrait's pictures are held for a few
frames before they show). With several runs each figure is given as min / median over the runs.
"""
import statistics
import sys


def read(path, column):
    """(scene, microseconds, held, drawn, waiting) a frame; the time is the wall or the main thread's CPU time."""
    with open(path) as log:
        next(log)
        # A run cut short may leave its last line half written.
        rows = (fields for fields in (line.rstrip("\n").split("\t") for line in log) if len(fields) == 7)
        return [(scene, float(cpu if column == "cpu" else wall), int(held), int(drawn), waiting == "1")
                for _, scene, wall, cpu, held, drawn, waiting in rows]


def settled(frames):
    """The frames from the second after each scene change on: a scene's first frame uploads."""
    out, since, last = [], 0, None
    for frame in frames:
        since = since + 1 if frame[0] == last else 0
        last = frame[0]
        if since >= 2 and not frame[0].startswith("to "):
            out.append(frame)
    return out


def worst(ratios):
    """The highest (held / drawn, frame) of the list, or a blank one."""
    return max(ratios, key=lambda r: r[0]) if ratios else (0, ("-", 0, 0, 0, False))


def summary(frames):
    scenes = {}
    for scene, micros, held, drawn, _ in frames:
        scenes.setdefault(scene, []).append((micros, held, drawn))
    per_scene = {}
    for scene, rows in scenes.items():
        times = [r[0] for r in rows]
        median = statistics.median(times)
        per_scene[scene] = (len(rows), median / 1000, max(times) / 1000, max(times) / median,
                            max(r[1] for r in rows) / 1e6)
    times = [f[1] for f in frames]
    ratios = [(f[2] / f[3], f) for f in settled(frames) if f[3] > 0]
    worst_held = worst(ratios)
    worst_shown = worst([r for r in ratios if not r[1][4]])
    return {
        "scenes": per_scene,
        "median": statistics.median(times) / 1000,
        "worst": max(times) / 1000,
        "ratio": max(times) / statistics.median(times),
        "held": max(f[2] for f in frames) / 1e6,
        "held_ratio": worst_held[0],
        "held_where": worst_held[1],
        "shown_ratio": worst_shown[0],
        "shown_where": worst_shown[1],
        "top": sorted(enumerate(frames), key=lambda f: -f[1][1])[:8],
    }


def spread(values, fmt="%.2f"):
    values = sorted(values)
    if len(values) == 1:
        return fmt % values[0]
    return (fmt + " / " + fmt) % (values[0], statistics.median(values))


def main():
    args = sys.argv[1:]
    column = "cpu"
    if args and args[0] == "--wall":
        column, args = "wall", args[1:]
    runs = [summary(read(path, column)) for path in args]
    print("main-thread %s time a frame" % ("wall" if column == "wall" else "CPU"))
    first = runs[0]
    print("%-32s %6s %16s %16s %14s %12s" % ("scene", "frames", "median ms", "worst ms", "worst/median",
                                            "held MB"))
    for scene in first["scenes"]:
        cols = [r["scenes"].get(scene) for r in runs if scene in r["scenes"]]
        print("%-32s %6d %16s %16s %14s %12s" % (
            scene, cols[0][0], spread([c[1] for c in cols], "%.3f"), spread([c[2] for c in cols], "%.2f"),
            spread([c[3] for c in cols], "%.1f"), spread([c[4] for c in cols], "%.1f")))
    print()
    print("demo: median frame %s ms, worst %s ms, worst/median %s" % (
        spread([r["median"] for r in runs], "%.3f"), spread([r["worst"] for r in runs]),
        spread([r["ratio"] for r in runs], "%.1f")))
    print("texture bytes held in GL, most at once: %s MB" % spread([r["held"] for r in runs], "%.1f"))
    where = first["held_where"]
    print("held / drawn from the second frame after a scene change, worst: %s (first run: %s, %.1f of %.1f MB)" % (
        spread([r["held_ratio"] for r in runs]), where[0], where[2] / 1e6, where[3] / 1e6))
    where = first["shown_where"]
    print("  the same with no picture on its way in: %s (first run: %s, %.1f of %.1f MB)" % (
        spread([r["shown_ratio"] for r in runs]), where[0], where[2] / 1e6, where[3] / 1e6))
    print("worst frames of the first run:")
    for index, (scene, micros, held, drawn, _) in first["top"]:
        print("  frame %5d  %-30s %8.2f ms  held %5.1f MB" % (index, scene, micros / 1000, held / 1e6))


if __name__ == "__main__":
    main()
