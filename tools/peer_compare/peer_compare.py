#!/usr/bin/env python3
"""Runs the game's fight and the peer scene side by side, in paired rounds, and prints what a
frame costs each of them with the ratios.

  tools/peer_compare/peer_compare.py [--frames 1200] [--headless-frames 12000] [--rounds 7]
      [--modes headless,window]
      [--game build/auraduel] [--bench build/tools/render_bench/render_bench]
      [--baseline OTHER_BUILD/auraduel] [--peer /work/shared/peer/godot-fight] [--seed 1]

Subjects: "game" is the real fight (--scene 2 with the bot on both sides); "peer" is the peer
scene; in a window also "like" (render_bench's fight-like scene: two rigs, skill objects,
particles and a camera, no backdrop or HUD, the same things the peer draws) and "floor"
(render_bench --scene floor: only clears and presents, the least any windowed frame costs);
with --baseline, "base" is the same fight by another build of the game (before and after a
change, in the same rounds).

Every round runs each subject for N frames (--frames in a window, --headless-frames headless,
where a frame costs so little that a short run shows mostly noise) and for 1 frame, the N-frame run straight before the
1-frame one, with the subjects' order turned round from one round to the next. A subject's
cost per frame in a round is (run of N frames - run of 1 frame) / (N - 1), so start-up and exit
are not counted; wall clock and CPU (user + system, of the process and its threads) alike. Each
ratio is taken within a round (both sides ran minutes apart at most, under the same load) and
reported as the median over the rounds with its [min..max]. Ratios are subject / peer: below 1
the subject is cheaper. The machine's load average is printed beside the rounds: on a busy
machine the wall clock drifts, the CPU time much less.

Windowed runs draw into one private Xvfb 1280x720x24 display started for the purpose, so no other
program draws there and no run pays for starting it. The peer needs Debian's godot3-server
(headless) and godot3-runner (window) packages.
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
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"peer_compare: {' '.join(cmd)} failed with {code}")
    return wall, ru.ru_utime + ru.ru_stime, ru.ru_maxrss / 1024.0


def load_average():
    try:
        with open("/proc/loadavg") as f:
            return float(f.read().split()[0])
    except (OSError, ValueError, IndexError):
        return float("nan")


class Display:
    """One private Xvfb server for every windowed run."""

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


def subjects(mode, args):
    """Name -> function of the frame count giving the command line."""
    def game(frames, binary=args.game):
        cmd = [binary, "--scene", "2", "--autoplay", "--seed", str(args.seed), "--fixed-dt", FRAME_DT,
               "--frames", str(frames)]
        if mode == "headless":
            cmd.insert(1, "--headless")  # its save stays in memory
        else:
            cmd += ["--data-dir", DATA_DIR]
        return cmd

    def peer(frames):
        tool = "godot3-server" if mode == "headless" else "godot3-runner"
        return [tool, "--path", args.peer, "--fixed-fps", "60", f"frames={frames}"]

    def bench(scene):
        return lambda frames: [args.bench, "--scene", scene, "--frames", str(frames), "--warmup", "0",
                               "--counted", "0", "--shot", ""]

    out = {"game": game, "peer": peer}
    if args.baseline:
        out["base"] = lambda frames: game(frames, args.baseline)
    if mode == "window" and args.bench:
        out["like"] = bench("fight")
        out["floor"] = bench("floor")
    return out


def measure(mode, args, env):
    """rounds[r][who] = (wall per frame, cpu per frame, start-up wall, start-up cpu, memory)."""
    cmds = subjects(mode, args)
    frames = args.headless_frames if mode == "headless" else args.frames
    names = list(cmds)
    rounds, loads = [], []
    for r in range(args.rounds):
        order = names if r % 2 == 0 else names[::-1]
        load0 = load_average()
        row = {}
        for who in order:
            long_run = run(cmds[who](frames), env)
            short_run = run(cmds[who](1), env)
            row[who] = ((long_run[0] - short_run[0]) / (frames - 1), (long_run[1] - short_run[1]) / (frames - 1),
                        short_run[0], short_run[1], long_run[2])
        rounds.append(row)
        loads.append((load0, load_average()))
        g, p = row["game"], row["peer"]
        print(f"  {mode} round {r + 1}/{args.rounds}: load {loads[-1][0]:.1f}-{loads[-1][1]:.1f}, "
              f"game/peer wall {g[0] / p[0]:.2f} cpu {g[1] / p[1]:.2f}", file=sys.stderr)
    return names, rounds, loads


def spread(values, fmt):
    values = [v for v in values if v == v]
    if not values:
        return "n/a"
    return f"{fmt.format(statistics.median(values))} [{fmt.format(min(values))}..{fmt.format(max(values))}]"


def ratio(a, b):
    return a / b if b > 0 else float("nan")


def report(mode, names, rounds, loads, args):
    cpus = os.cpu_count() or 0
    lo = min(min(l) for l in loads)
    hi = max(max(l) for l in loads)
    frames = args.headless_frames if mode == "headless" else args.frames
    print(f"\n{mode}: {frames} frames, {len(rounds)} paired rounds; load average {lo:.1f}..{hi:.1f} "
          f"on {cpus} CPUs")
    print("  per frame, ms: median [min..max] over the rounds (start-up subtracted)")
    print(f"  {'':8}{'wall':>26}{'cpu':>26}{'start-up wall s':>24}{'memory MiB':>14}")
    for who in names:
        col = lambda i, scale, fmt: spread([row[who][i] * scale for row in rounds], fmt)
        print(f"  {who:8}{col(0, 1e3, '{:.3f}'):>26}{col(1, 1e3, '{:.3f}'):>26}{col(2, 1, '{:.2f}'):>24}"
              f"{statistics.median(row[who][4] for row in rounds):>14.0f}")
    print("  ratios, taken within each round: median [min..max]")
    pairs = [(who, "peer") for who in names if who != "peer"]
    if "base" in names:
        pairs.append(("game", "base"))
    if "floor" in names:
        pairs += [(who, "floor") for who in ("game", "base", "like") if who in names]
    for a, b in pairs:
        w = spread([ratio(row[a][0], row[b][0]) for row in rounds], "{:.2f}")
        c = spread([ratio(row[a][1], row[b][1]) for row in rounds], "{:.2f}")
        print(f"  {a + ' / ' + b:16} wall {w:>20}   cpu {c:>20}")
    print("  each round's game / peer, wall: " +
          " ".join(f"{ratio(row['game'][0], row['peer'][0]):.2f}" for row in rounds))
    print("  each round's game / peer, cpu:  " +
          " ".join(f"{ratio(row['game'][1], row['peer'][1]):.2f}" for row in rounds))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--frames", type=int, default=1200, help="frames of a windowed run")
    ap.add_argument("--headless-frames", type=int, default=12000, help="frames of a headless run")
    ap.add_argument("--rounds", type=int, default=7)
    ap.add_argument("--modes", default="headless,window")
    ap.add_argument("--game", default=os.path.join(root, "build", "auraduel"))
    ap.add_argument("--bench", default=os.path.join(root, "build", "tools", "render_bench", "render_bench"),
                    help="render_bench, for the like-for-like scene and the floor ('' leaves them out)")
    ap.add_argument("--baseline", default="", help="another build of the game, measured in the same rounds")
    ap.add_argument("--peer", default="/work/shared/peer/godot-fight")
    ap.add_argument("--seed", type=int, default=1, help="the game's seed (it picks the arena)")
    args = ap.parse_args()
    if args.frames < 2 or args.headless_frames < 2 or args.rounds < 1:
        ap.error("--frames and --headless-frames must be at least 2 and --rounds at least 1")
    if args.rounds < 7:
        print(f"peer_compare: {args.rounds} rounds give a rough figure only; 7 or more for one to quote",
              file=sys.stderr)
    modes = [m for m in args.modes.split(",") if m]
    for m in modes:
        if m not in ("headless", "window"):
            ap.error(f"unknown mode {m!r}")
        tool = "godot3-server" if m == "headless" else "godot3-runner"
        if not shutil.which(tool):
            sys.exit(f"peer_compare: {tool} is not installed (apt-get install {tool})")
    if not os.access(args.game, os.X_OK):
        sys.exit(f"peer_compare: no game at {args.game} (build it first)")
    if args.baseline and not os.access(args.baseline, os.X_OK):
        sys.exit(f"peer_compare: no game at {args.baseline}")
    if args.bench and not os.access(args.bench, os.X_OK):
        sys.exit(f"peer_compare: no render_bench at {args.bench} (build it, or pass --bench '')")

    results = {}
    for m in modes:
        env = dict(os.environ)
        if m == "headless":
            env.pop("DISPLAY", None)
            results[m] = measure(m, args, env)
        else:
            with Display() as d:
                env["DISPLAY"] = f":{d.number}"
                env.pop("WAYLAND_DISPLAY", None)
                env["SDL_AUDIODRIVER"] = "dummy"
                results[m] = measure(m, args, env)
    for m in modes:
        report(m, *results[m], args)


if __name__ == "__main__":
    main()
