#!/usr/bin/env python3
"""Runs the game's fight and the peer scene side by side and prints medians and ratios.

  tools/peer_compare/peer_compare.py [--frames 1200] [--runs 5] [--modes headless,window]
      [--game build/auraduel] [--peer /work/shared/peer/godot-fight] [--seed 1]

Each mode (headless; window, in one private Xvfb 1280x720x24 display) runs, per round, the
game and the peer for N frames and for 1 frame (start-up), alternating which goes first. Every
figure is of the whole process (wall clock, user + system CPU, peak resident memory), the median
over the rounds. The per-frame cost is (N-frame run - 1-frame run) / (N - 1), so start-up is not
counted in it. Ratios are game / peer: below 1 the game is cheaper.

The peer needs Debian's godot3-server (headless) and godot3-runner (window) packages.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FRAME_DT = "0.0166667"
DATA_DIR = "{data-dir}"


def run(cmd, env):
    """Wall seconds, CPU seconds and peak memory (MiB) of one process."""
    with tempfile.TemporaryDirectory(prefix="peer_compare.") as data_dir:
        cmd = [data_dir if a == DATA_DIR else a for a in cmd]  # a fresh save, never the player's own
        t0 = time.perf_counter()
        p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, ru = os.wait4(p.pid, 0)
        wall = time.perf_counter() - t0
    p.returncode = os.waitstatus_to_exitcode(status)
    if p.returncode != 0:
        sys.exit(f"peer_compare: {' '.join(cmd)} failed with {p.returncode}")
    return wall, ru.ru_utime + ru.ru_stime, ru.ru_maxrss / 1024.0


class Display:
    """One Xvfb server for every windowed run, so no run pays for starting it."""

    def __init__(self):
        self.proc = None
        self.number = None

    def __enter__(self):
        if not shutil.which("Xvfb"):
            sys.exit("peer_compare: Xvfb is not installed (apt-get install xvfb)")
        for n in range(140, 200):
            if os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
                continue
            self.proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                    self.number = n
                    return self
                if self.proc.poll() is not None:
                    break
                time.sleep(0.05)
            self.__exit__(None, None, None)
        sys.exit("peer_compare: could not start Xvfb")

    def __exit__(self, *exc):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait()


def commands(mode, frames, args):
    game = [args.game, "--scene", "2", "--autoplay", "--seed", str(args.seed), "--fixed-dt", FRAME_DT,
            "--frames", str(frames)]
    if mode == "headless":
        game.insert(1, "--headless")  # its save stays in memory
        peer = ["godot3-server"]
    else:
        game += ["--data-dir", DATA_DIR]
        peer = ["godot3-runner"]
    peer += ["--path", args.peer, "--fixed-fps", "60", f"frames={frames}"]
    return {"game": game, "peer": peer}


def measure(mode, args, env):
    # samples[who][frames] = list of (wall, cpu, mem)
    samples = {who: {args.frames: [], 1: []} for who in ("game", "peer")}
    for r in range(args.runs):
        order = ("game", "peer") if r % 2 == 0 else ("peer", "game")
        for frames in (args.frames, 1):
            cmds = commands(mode, frames, args)
            for who in order:
                samples[who][frames].append(run(cmds[who], env))
        print(f"  {mode} round {r + 1}/{args.runs} done", file=sys.stderr)
    return samples


def median(rows, i):
    return statistics.median(row[i] for row in rows)


def report(mode, samples, frames):
    print(f"\n{mode}: {frames} frames, medians of {len(samples['game'][frames])} runs")
    print(f"  {'':28}{'game':>12}{'peer':>12}{'ratio':>9}")

    def line(name, g, p, unit, scale=1.0):
        ratio = g / p if p > 0 else float("nan")
        print(f"  {name:28}{g * scale:>10.3f}{unit:<2}{p * scale:>10.3f}{unit:<2}{ratio:>9.2f}")

    for i, name in ((0, "wall"), (1, "cpu")):
        g = (median(samples["game"][frames], i) - median(samples["game"][1], i)) / (frames - 1)
        p = (median(samples["peer"][frames], i) - median(samples["peer"][1], i)) / (frames - 1)
        line(f"{name} per frame (ms)", g, p, "", 1e3)
    for i, name in ((0, "wall"), (1, "cpu")):
        line(f"start-up {name} (s)", median(samples["game"][1], i), median(samples["peer"][1], i), "")
    for i, name in ((0, f"whole run wall (s)"), (1, f"whole run cpu (s)")):
        line(name, median(samples["game"][frames], i), median(samples["peer"][frames], i), "")
    line("peak memory (MiB)", median(samples["game"][frames], 2), median(samples["peer"][frames], 2), "")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--frames", type=int, default=1200)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--modes", default="headless,window")
    ap.add_argument("--game", default=os.path.join(root, "build", "auraduel"))
    ap.add_argument("--peer", default="/work/shared/peer/godot-fight")
    ap.add_argument("--seed", type=int, default=1, help="the game's seed (it picks the arena)")
    args = ap.parse_args()
    if args.frames < 2 or args.runs < 1:
        ap.error("--frames must be at least 2 and --runs at least 1")
    modes = [m for m in args.modes.split(",") if m]
    for m in modes:
        if m not in ("headless", "window"):
            ap.error(f"unknown mode {m!r}")
        tool = "godot3-server" if m == "headless" else "godot3-runner"
        if not shutil.which(tool):
            sys.exit(f"peer_compare: {tool} is not installed (apt-get install {tool})")
    if not os.access(args.game, os.X_OK):
        sys.exit(f"peer_compare: no game at {args.game} (build it first)")

    results = {}
    for m in modes:
        env = dict(os.environ)
        if m == "headless":
            env.pop("DISPLAY", None)
            results[m] = measure(m, args, env)
        else:
            with Display() as d:
                env["DISPLAY"] = f":{d.number}"
                env["SDL_AUDIODRIVER"] = "dummy"
                results[m] = measure(m, args, env)
    for m in modes:
        report(m, results[m], args.frames)


if __name__ == "__main__":
    main()
