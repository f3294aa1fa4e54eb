"""Random sessions of the game for scripts/soak: generated, played headless in batches that
share one home (starts on one device), checked, and shrunk when they fail."""

import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

# Layout points of the 768x1024 canvas (origin lower left): the program plays them with
# --canvas, which puts them where the screen rule places the canvas on each surface.
PRIVACY_ACCEPT = (384, 247)
PLAY = (538, 615)
GIRLS = [(233, 307), (535, 307), (233, 700), (535, 700)]
SHAMPOO = ["wait 4.75", "tap 154 164", "wait 3.5", "drag 292 461 492 584 5", "wait 5",
           "tap 372 154", "wait 2.5", "drag 292 461 492 584 5", "wait 7",
           "drag 607 102 300 700 5", "wait 1", "drag 607 102 300 700 5", "wait 1"]
SALON = (499, 790)
PAGE_BACK, PAGE_NEXT = (41, 319), (727, 319)
TOOL_PAGES = 9
TOOLS = [(253, 97), (169, 110), (384, 97), (599, 132), (507, 97), (253, 104), (338, 138),
         (154, 116), (326, 103)]
PICKERS = [(461, 119), (307, 119), (614, 119), (154, 119)]
PICKER_ITEMS = [(241, 737), (527, 737), (241, 593), (527, 593), (384, 450)]
# Mostly the canvas's own shape, where every step of the way lands; the others for their layout.
SIZES = [(768, 1024), (540, 720), (320, 480), (1536, 2048), (720, 1280), (1280, 720), (600, 1024)]
SIZE_WEIGHTS = [30, 20, 15, 10, 10, 10, 5]
# The wash's strokes are drawn for the girls on the left; the others are picked now and then.
GIRL_WEIGHTS = [40, 10, 40, 10]

FIRST_CLOCK = 1700000000000
HOUR_MS = 3600 * 1000
SANITIZER = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: UndefinedBehaviorSanitizer")


class Session:
    """One generated session: its script lines, in canvas points."""

    def __init__(self, rng):
        self.lines = []
        self.rng = rng
        self.generate()

    def point(self, x, y):
        return "%d %d" % (round(x), round(y))

    def anywhere(self):
        return self.point(self.rng.uniform(0, 768), self.rng.uniform(0, 1024))

    def noise(self, count):
        rng = self.rng
        for _ in range(count):
            kind = rng.choices(["tap", "drag", "fingers", "wait", "key", "lifecycle", "clock"],
                               weights=[30, 20, 10, 15, 4, 6, 5])[0]
            if kind == "tap":
                self.lines.append("tap " + self.anywhere())
            elif kind == "drag":
                self.lines.append("drag %s %s %.2f" % (self.anywhere(), self.anywhere(), rng.uniform(0.05, 1.5)))
            elif kind == "fingers":
                ids = rng.sample(range(0, 10), rng.randint(2, 4))
                for finger in ids:
                    self.lines.append("down %s %d" % (self.anywhere(), finger))
                for _ in range(rng.randint(1, 6)):
                    for finger in ids:
                        self.lines.append("move %s %d" % (self.anywhere(), finger))
                    self.lines.append("wait %.3f" % (1 / 60))
                # Now and then a finger stays down into what follows.
                for finger in ids:
                    if rng.random() < 0.8:
                        self.lines.append("up %s %d" % (self.anywhere(), finger))
            elif kind == "wait":
                self.lines.append("wait %.2f" % rng.uniform(0.02, 2.5))
            elif kind == "key":
                # The back key closes the game on the title: rare, or no session gets far.
                self.lines.append("key " + rng.choice(["menu", "menu", "back"]))
            elif kind == "lifecycle":
                self.lines += ["background", "wait %.2f" % rng.uniform(0, 1), "foreground"]
            else:
                self.lines.append("clock +%d" % rng.choice([1, 60, 3600, 86400, 90000, 10 ** 7]))

    def tap(self, where, wait):
        self.lines += ["tap " + self.point(*where), "wait %.2f" % wait]

    def salon(self):
        rng = self.rng
        for _ in range(rng.randint(5, 25)):
            action = rng.choices(["page", "tool", "stroke", "picker", "noise"], weights=[15, 25, 30, 15, 15])[0]
            if action == "page":
                self.tap(rng.choice([PAGE_BACK, PAGE_NEXT, PAGE_NEXT]), 0.3)
            elif action == "tool":
                self.tap(rng.choice(TOOLS), 0.2)
            elif action == "stroke":
                self.lines.append("drag %s %s %.2f" % (self.point(rng.uniform(120, 650), rng.uniform(300, 750)),
                                                       self.point(rng.uniform(120, 650), rng.uniform(300, 750)),
                                                       rng.uniform(0.2, 1.5)))
            elif action == "picker":
                # The pickers sit on the tool bar's last page, eight pages on from the first.
                for _ in range(TOOL_PAGES):
                    self.tap(PAGE_BACK, 0.3)
                for _ in range(TOOL_PAGES - 1):
                    self.tap(PAGE_NEXT, 0.3)
                self.tap(rng.choice(PICKERS), 3.2)
                self.tap(rng.choice(PICKER_ITEMS), 0.6)
                self.lines.append("drag %s %s 0.5" % (self.point(376, 440), self.anywhere()))
            else:
                self.noise(1)

    def generate(self):
        rng = self.rng
        # The way through every scene, each step taken most of the time, with noise between.
        self.lines.append("wait %.2f" % rng.uniform(0.5, 2.5))
        # The wash runs on its own clock: noise there mostly spoils it, so it gets little.
        flow = [(lambda: self.tap(PRIVACY_ACCEPT, 1.5), 2), (lambda: self.tap(PLAY, 3), 2),
                (lambda: self.tap(rng.choices(GIRLS, weights=GIRL_WEIGHTS)[0], 2.5), 0),
                (lambda: self.lines.extend(SHAMPOO), 0), (lambda: self.tap(SALON, 1.5), 1), (self.salon, 3)]
        for step, noise in flow:
            if rng.random() < 0.95:
                step()
            if noise == 0 and rng.random() < 0.9:
                continue
            self.noise(rng.randint(0, max(noise, 1)))
        if rng.random() < 0.5:
            # On to the portrait and back to the selection.
            for _ in range(TOOL_PAGES):
                self.tap(PAGE_NEXT, 0.3)
            self.lines.append("wait 2")
            self.tap((326, 103), 2.5)
            self.noise(rng.randint(0, 4))
        self.lines.append("quit")


def failure_of(program, script_lines, home, size, clock, out, timeout):
    """Plays one session; returns (kind, detail, outcome) with kind None when it held."""
    os.makedirs(out, exist_ok=True)
    script = os.path.join(out, "session.script")
    with open(script, "w") as f:
        f.write("\n".join(script_lines) + "\n")
    env = dict(os.environ, TRESSLY_HOST_JAR="")
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    command = [program, "--headless", "--canvas", "--script", script, "--out", out, "--home", home,
               "--size", "%dx%d" % size, "--clock", str(clock), "--seed", "1"]
    try:
        run = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                             timeout=timeout)
    except subprocess.TimeoutExpired:
        return "hang", "no end after %d s" % timeout, None
    output = run.stdout.decode("utf-8", "replace")
    found = SANITIZER.search(output)
    if found:
        return ("leak" if "LeakSanitizer" in found.group(0) else "sanitizer"), found.group(0), output
    if run.returncode == 2 and "line " in output:
        return "script", output.strip(), output
    if run.returncode != 0:
        # The last lines say why, in a log that may be all there is to go on (a CI run's).
        last = " | ".join(line for line in output.strip().splitlines()[-4:])
        return "crash", "exit status %d%s" % (run.returncode, ": " + last if last else ""), output
    events_path = os.path.join(out, "events.jsonl")
    if not os.path.exists(events_path):
        return "missing events", "no events.jsonl", output
    with open(events_path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if "Assert error" in line:
                return "assert", line.strip(), output
            try:
                event = json.loads(line)
            except ValueError:
                return "bad events", line.strip(), output
            name = event.get("missing")
            # A fresh device has no profile: that one is expected.
            if isinstance(name, str) and not name.endswith("data.data"):
                return "missing file", name, output
    return None, "", output


def shrink(program, lines, home_before, size, clock, kind, timeout, budget, work):
    """Drops runs of lines while the same kind of failure remains (ddmin); returns the lines."""
    body = lines[:-1] if lines and lines[-1] == "quit" else list(lines)
    chunk = max(1, len(body) // 2)
    runs = 0
    while chunk >= 1 and runs < budget:
        at = 0
        removed = False
        while at < len(body) and runs < budget:
            trial = body[:at] + body[at + chunk:]
            home = os.path.join(work, "home")
            shutil.rmtree(home, ignore_errors=True)
            shutil.copytree(home_before, home)
            runs += 1
            got, _, _ = failure_of(program, trial + ["quit"], home, size, clock, os.path.join(work, "out"), timeout)
            if got == kind:
                body = trial
                removed = True
            else:
                at += chunk
        if not removed:
            chunk //= 2
    return body + ["quit"], runs


def play_batch(args, batch, count):
    rng = random.Random("%d-%d" % (args.seed, batch))
    root = os.path.join(args.out, "batch-%03d" % batch)
    home = os.path.join(root, "home")
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(home)
    clock = FIRST_CLOCK + batch * 1000 * HOUR_MS
    results = []
    for number in range(count):
        size = rng.choices(SIZES, weights=SIZE_WEIGHTS)[0]
        session = Session(rng)
        before = os.path.join(root, "home-before")
        shutil.rmtree(before, ignore_errors=True)
        shutil.copytree(home, before)
        out = os.path.join(root, "session-%02d" % number)
        kind, detail, output = failure_of(args.program, session.lines, home, size, clock, out, args.timeout)
        scenes = set()
        pickers = False
        events_path = os.path.join(out, "events.jsonl")
        if os.path.exists(events_path):
            with open(events_path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    found = re.search(r'"scene":"(\w+)"', line)
                    if found:
                        scenes.add(found.group(1))
                    pickers = pickers or "image Name:" in line
        result = {"batch": batch, "session": number, "kind": kind, "detail": detail, "scenes": scenes,
                  "picker": pickers, "lines": len(session.lines)}
        if kind:
            keep = os.path.join(args.out, "failures", "batch-%03d-session-%02d" % (batch, number))
            shutil.rmtree(keep, ignore_errors=True)
            os.makedirs(keep)
            shutil.copytree(before, os.path.join(keep, "home-before"))
            with open(os.path.join(keep, "session.script"), "w") as f:
                f.write("\n".join(session.lines) + "\n")
            with open(os.path.join(keep, "output.txt"), "w") as f:
                f.write(output or detail)
            replay = os.path.join(keep, "replay")
            with open(replay, "w") as f:
                f.write('#!/bin/sh\n# Plays the failing session (or the script named) from the home it started with.\n'
                        'cd "$(dirname "$0")" && rm -rf home out && cp -r home-before home &&\n'
                        'exec %s --headless --canvas --script "${1:-session.script}" --out out --home home --size %dx%d '
                        '--clock %d --seed 1\n' % (args.program, size[0], size[1], clock))
            os.chmod(replay, 0o755)
            if kind != "hang" and args.shrink_runs > 0:
                with tempfile.TemporaryDirectory() as work:
                    shrunk, runs = shrink(args.program, session.lines, before, size, clock, kind, args.timeout,
                                          args.shrink_runs, work)
                with open(os.path.join(keep, "shrunk.script"), "w") as f:
                    f.write("\n".join(shrunk) + "\n")
                result["shrunk"] = (len(shrunk), runs)
            result["kept"] = keep
        else:
            shutil.rmtree(out, ignore_errors=True)
        results.append(result)
        clock += rng.choice([1, 2, 5, 26]) * HOUR_MS
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--build")
    parser.add_argument("--sessions", type=int, default=24)
    parser.add_argument("--batch", type=int, default=6, help="sessions per home")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=max(1, min(4, (os.cpu_count() or 2) // 2)))
    parser.add_argument("--timeout", type=int, default=180, help="seconds before a session counts as hung")
    parser.add_argument("--shrink-runs", type=int, default=150)
    parser.add_argument("--out")
    args = parser.parse_args()
    # A kept session's replay script runs from its own folder.
    args.program = os.path.abspath(args.program)
    args.out = os.path.abspath(args.out or os.path.join(os.path.dirname(args.program), "..", "..", "soak"))
    os.makedirs(args.out, exist_ok=True)
    batches = (args.sessions + args.batch - 1) // args.batch
    started = time.time()
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        counts = [min(args.batch, args.sessions - b * args.batch) for b in range(batches)]
        for batch_results in pool.map(lambda b: play_batch(args, b, counts[b]), range(batches)):
            results += batch_results

    scenes = {}
    for r in results:
        for s in r["scenes"]:
            scenes[s] = scenes.get(s, 0) + 1
    failed = [r for r in results if r["kind"]]
    print("soak: %d sessions on %d homes (seed %d) in %.0f s, %d script lines" % (
        len(results), batches, args.seed, time.time() - started, sum(r["lines"] for r in results)))
    print("soak: sessions reaching each scene: " + ", ".join("%s %d" % kv for kv in sorted(scenes.items())))
    print("soak: sessions that opened a picker: %d" % sum(1 for r in results if r["picker"]))
    kinds = {}
    for r in failed:
        kinds[r["kind"]] = kinds.get(r["kind"], 0) + 1
    print("soak: failures: " + (", ".join("%s %d" % kv for kv in sorted(kinds.items())) or "none"))
    for r in failed:
        shrunk = " (shrunk to %d lines in %d runs)" % r["shrunk"] if "shrunk" in r else ""
        print("  batch %d session %d: %s: %s; kept in %s%s" % (r["batch"], r["session"], r["kind"],
                                                              r["detail"][:300], r["kept"], shrunk))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
