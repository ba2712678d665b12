#!/usr/bin/env python3
"""Kills autoplay tours at random moments and checks what each next start finds.

Each chain starts on a fresh data folder and runs the game headless under --autoplay with a fixed
frame time, kills it with SIGKILL at a random moment (the first kill of a chain within its first
60 ms, about when the services have written their day record and the save is not yet written), then starts it again on the same folder, over and over. After every kill the save is
copied and read as the next start would read it:

- PRAGMA integrity_check is "ok", and no file was moved or copied aside (corrupt, before first run);
- nothing committed is lost: counters, story stars, the story frontier, unlocked heroes, claimed
  flags and achievement levels never go back, and a save never loses its version;
- no reward without its record, nor a record without its reward: coins and gems never grow by more
  than their earned counters (nSpendCoin, nSpendGem) while those count; a wheel spin is counted
  only with its cooldown and its prize; a shop pack waits only once paid; a milestone is flagged
  only with its reward; a level's new stars come with coins.

    tools/kill_tour/kill_tour.py --kills 1000 --jobs 4

With --story-receive N, the kills are placed instead: each run is killed a random moment (up to
--delay seconds) after the player presses receive on a story win, and the next start must hold the
level's stars with its coins, or neither (the save read when the autoplay set out for that fight is
the one compared with).

Prints the figures and every violation (with its folder and seed), and exits 1 on any violation.
"""
import argparse
import base64
import os
import random
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

MONOTONE = ["nSpendCoin", "nSpendGem", "nSpin", "nVersus", "nTournament", "nCompleteTournament"]
FLAGS = ["unlockState", "spinClaimProgress", "achievementClaimed"]
SPIN_COOLDOWNS = ["luckyFreeSpin", "luckyVideoSpin"]
MILESTONE_COINS = [100, 300, 500]
MILESTONE_HERO = 33
ASIDE = ("prefs.db.corrupt-", "prefs.db.before-first-run-")


def decode(value):
    """A stored array (Base64 text of the save's encoding) as a list, or None."""
    if not isinstance(value, (bytes, str)):
        return None
    try:
        raw = base64.b64decode(value, validate=False)
    except Exception:
        return None
    if not raw:
        return None
    if raw[0] == 1 and (len(raw) - 1) % 4 == 0:
        return list(struct.unpack("<%di" % ((len(raw) - 1) // 4), raw[1:]))
    if raw[0] == 2 and len(raw) >= 5:
        n = struct.unpack("<i", raw[1:5])[0]
        bits = raw[5:]
        return [bool(bits[i // 8] >> (i % 8) & 1) for i in range(min(n, len(bits) * 8))]
    return None


def snapshot(folder):
    """The save as the next start reads it: (integrity, {key: value}); read from a copy, with the
    journal a kill may leave mid-commit, which that start rolls back."""
    with tempfile.TemporaryDirectory() as tmp:
        for name in ("prefs.db", "prefs.db-wal", "prefs.db-journal"):
            src = os.path.join(folder, name)
            if os.path.exists(src):
                shutil.copyfile(src, os.path.join(tmp, name))
        path = os.path.join(tmp, "prefs.db")
        if not os.path.exists(path):
            return "ok", {}
        con = sqlite3.connect(path)
        try:
            integrity = con.execute("PRAGMA integrity_check").fetchone()[0]
            try:
                rows = dict(con.execute("SELECT key, value FROM prefs").fetchall())
            except sqlite3.DatabaseError:
                rows = {}
        finally:
            con.close()
        return integrity, rows


def compare(prev, cur):
    """Violations between two saves of one folder, earlier and later."""
    bad = []
    if "dbVersion" in prev and "dbVersion" not in cur:
        bad.append("the save lost its version")
    if not cur.get("dbVersion"):
        return bad

    def num(rows, key):
        v = rows.get(key, 0)
        return v if isinstance(v, int) else 0

    def arr(rows, key):
        return decode(rows.get(key)) or []

    for key in MONOTONE:
        if num(cur, key) < num(prev, key):
            bad.append(f"{key} fell from {num(prev, key)} to {num(cur, key)}")
    for key in FLAGS:
        a, b = arr(prev, key), arr(cur, key)
        for i, (x, y) in enumerate(zip(a, b)):
            if x and not y:
                bad.append(f"{key}[{i}] reverted")
    for key in ["storyLevels", "achievementState"]:
        a, b = arr(prev, key), arr(cur, key)
        for i, (x, y) in enumerate(zip(a, b)):
            if y < x:
                bad.append(f"{key}[{i}] fell from {x} to {y}")
    front = lambda r: (num(r, "currentStoryState"), num(r, "currentStoryLvl"))
    if front(cur) < front(prev):
        bad.append(f"the story frontier went back from {front(prev)} to {front(cur)}")
    if prev.get("dailyToday") == cur.get("dailyToday"):
        for i, (x, y) in enumerate(zip(arr(prev, "dailyQuestClaimed"), arr(cur, "dailyQuestClaimed"))):
            if x and not y:
                bad.append(f"dailyQuestClaimed[{i}] reverted the same day")

    # Income is counted with the payment while the earning achievement still counts.
    finished = arr(prev, "achievementClaimed")
    unlocked = arr(prev, "unlockState") != arr(cur, "unlockState")
    for money, earned, ach in (("coins", "nSpendCoin", 3), ("gems", "nSpendGem", 4)):
        if len(finished) > ach and finished[ach]:
            continue
        dm, de = num(cur, money) - num(prev, money), num(cur, earned) - num(prev, earned)
        if dm > de or (not unlocked and dm != de):
            bad.append(f"{money} changed by {dm} while {earned} changed by {de}")

    earned = (num(cur, "nSpendCoin") - num(prev, "nSpendCoin")) + (num(cur, "nSpendGem") - num(prev, "nSpendGem"))
    spins = num(cur, "nSpin") - num(prev, "nSpin")
    spun = any(prev.get(k) != cur.get(k) for k in SPIN_COOLDOWNS)
    if spins > 0 and not spun:
        bad.append(f"{spins} spins counted with no cooldown written")
    if spun and spins <= 0:
        bad.append("a spin cooldown written with no spin counted")
    if spins > 0 and earned <= 0:
        bad.append(f"{spins} spins counted with nothing earned")
    shop = [k for k in set(prev) | set(cur) if k.startswith("shop") and prev.get(k) != cur.get(k)]
    if shop and earned <= 0:
        bad.append(f"shop packs {sorted(shop)} waiting with nothing earned")
    a, b = arr(prev, "spinClaimProgress"), arr(cur, "spinClaimProgress")
    for i, (x, y) in enumerate(zip(a, b)):
        if y and not x:
            if i < len(MILESTONE_COINS) and num(cur, "nSpendCoin") - num(prev, "nSpendCoin") < MILESTONE_COINS[i]:
                if not (len(finished) > 3 and finished[3]):
                    bad.append(f"milestone {i} flagged without its coins")
            if i == 3:
                hero = arr(cur, "unlockState")
                if len(hero) <= MILESTONE_HERO or not hero[MILESTONE_HERO]:
                    bad.append("milestone 3 flagged without its hero")
    a, b = arr(prev, "storyLevels"), arr(cur, "storyLevels")
    if any(y > x for x, y in zip(a, b)) and num(cur, "nSpendCoin") <= num(prev, "nSpendCoin"):
        if not (len(finished) > 3 and finished[3]):
            bad.append("story stars stored without their coins")
    return bad


def events(prev, cur):
    """What a run was seen to commit, for the figures."""
    if not cur.get("dbVersion"):
        return []
    num = lambda r, k: r.get(k, 0) if isinstance(r.get(k, 0), int) else 0
    out = []
    if num(cur, "nSpin") > num(prev, "nSpin"):
        out.append("spin")
    if (decode(cur.get("storyLevels")) or []) != (decode(prev.get("storyLevels")) or []):
        out.append("story stars")
    if any(k.startswith("shop") and prev.get(k) != cur.get(k) for k in cur):
        out.append("shop pack")
    if (decode(cur.get("spinClaimProgress")) or []) != (decode(prev.get("spinClaimProgress")) or []):
        out.append("milestone")
    if num(cur, "nVersus") > num(prev, "nVersus") or num(cur, "nTournament") > num(prev, "nTournament"):
        out.append("fight")
    return out


def chain(game, root, index, kills, max_wait, rng):
    folder = os.path.join(root, f"chain{index:03d}")
    os.makedirs(folder)
    prev = {}
    result = {"kills": 0, "integrity_ok": 0, "violations": [], "events": {}, "empty": 0, "day_only": 0}
    for k in range(kills):
        seed = index * 100000 + k
        if k == 0:
            wait = rng.uniform(0.01, 0.06)  # a first start, stopped in its first moments
        elif rng.random() < 0.2:
            wait = rng.uniform(0.0, 0.5)
        else:
            wait = rng.uniform(0.5, max_wait)
        cmd = [game, "--headless", "--autoplay", "--fixed-dt", "0.0166667", "--seed", str(seed),
               "--data-dir", folder]
        with open(os.path.join(folder, "last.log"), "wb") as log:
            p = subprocess.Popen(cmd, stdout=log, stderr=subprocess.STDOUT)
            time.sleep(wait)
            p.send_signal(signal.SIGKILL)
            p.wait()
        result["kills"] += 1
        integrity, cur = snapshot(folder)
        where = f"{folder} seed {seed} after {wait:.3f} s"
        if integrity == "ok":
            result["integrity_ok"] += 1
        else:
            result["violations"].append(f"{where}: integrity {integrity}")
        aside = [n for n in os.listdir(folder) if n.startswith(ASIDE)]
        if aside:
            result["violations"].append(f"{where}: moved or copied aside: {aside}")
            for n in aside:
                os.remove(os.path.join(folder, n))
        if not cur.get("dbVersion"):
            result["empty"] += 1
            if cur and set(cur) <= {"dayofyear", "numRewardToday"}:
                result["day_only"] += 1
        result["violations"] += [f"{where}: {v}" for v in compare(prev, cur)]
        for e in events(prev, cur):
            result["events"][e] = result["events"].get(e, 0) + 1
        prev = cur
    # A last start that runs to its end and quits by itself on what the kills left.
    done = subprocess.run([game, "--headless", "--autoplay", "--fixed-dt", "0.0166667", "--seed", "1",
                           "--frames", "300", "--data-dir", folder], capture_output=True, timeout=120)
    if done.returncode != 0:
        result["violations"].append(f"{folder}: the last start exited with {done.returncode}")
    integrity, cur = snapshot(folder)
    result["violations"] += [f"{folder} last start: {v}" for v in compare(prev, cur)]
    if integrity != "ok":
        result["violations"].append(f"{folder} last start: integrity {integrity}")
    return result


def copy_save(folder, to):
    os.makedirs(to, exist_ok=True)
    for name in ("prefs.db", "prefs.db-wal"):
        src = os.path.join(folder, name)
        if os.path.exists(src):
            shutil.copyfile(src, os.path.join(to, name))


def story_receive(game, root, index, kills, delay, rng):
    """Kills placed just after the receive of story wins; the outcome of each."""
    folder = os.path.join(root, f"story{index:03d}")
    before_dir = folder + "-before"
    os.makedirs(folder)
    out = {"placed": 0, "paid": 0, "still to win": 0, "coins without stars": 0, "stars without coins": 0,
           "level held stars already": 0}
    bad = []
    num = lambda r, k: r.get(k, 0) if isinstance(r.get(k, 0), int) else 0
    for k in range(kills * 20):
        if out["placed"] >= kills:
            break
        seed = index * 100000 + k
        env = dict(os.environ, AURA_LOG="info")
        p = subprocess.Popen([game, "--headless", "--autoplay", "--fixed-dt", "0.0166667", "--seed", str(seed),
                              "--data-dir", folder], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
        story = won = placed = False
        deadline = time.time() + 120
        for raw in p.stderr:
            line = raw.decode(errors="replace")
            if "Autoplay goes to" in line:
                story, won = "story" in line, False
                if story:
                    shutil.rmtree(before_dir, ignore_errors=True)
                    copy_save(folder, before_dir)
            elif story and "The player won the fight" in line:
                won = True
            elif story and won and "presses BtnReceive" in line:
                time.sleep(rng.uniform(0.0, delay))
                placed = True
                break
            if time.time() > deadline:
                break
        p.send_signal(signal.SIGKILL)
        p.wait()
        if not placed:
            continue
        out["placed"] += 1
        _, before = snapshot(before_dir)
        _, after = snapshot(folder)
        level = num(before, "currentStoryState") * 9 + num(before, "currentStoryLvl")
        stars = lambda r: (decode(r.get("storyLevels")) or [0] * (level + 1) + [0])[level]
        # Nothing else pays or spends coins between setting out for the fight and its receive
        # (the earned counter would not do: it stops once its achievement is finished).
        earned = num(after, "coins") - num(before, "coins")
        if stars(before) != 0:
            kind = "level held stars already"
        elif stars(after) > 0:
            kind = "paid" if earned > 0 else "stars without coins"
        else:
            kind = "still to win" if earned == 0 else "coins without stars"
        out[kind] += 1
        if kind in ("coins without stars", "stars without coins"):
            bad.append(f"{folder} seed {seed}: level {level}: {kind} ({earned} coins earned)")
    return out, bad


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default="./build/auraduel")
    ap.add_argument("--kills", type=int, default=1000, help="kills in all")
    ap.add_argument("--chain", type=int, default=25, help="kills on one folder")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--max-wait", type=float, default=8.0, help="the latest kill, in seconds")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--keep", action="store_true", help="keep the folders")
    ap.add_argument("--story-receive", type=int, default=0, metavar="N",
                    help="N kills placed just after the receive of story wins instead")
    ap.add_argument("--delay", type=float, default=0.06, help="the latest placed kill after the press, in seconds")
    a = ap.parse_args()
    game = os.path.abspath(a.game)
    root = tempfile.mkdtemp(prefix="kill_tour_")
    if a.story_receive:
        started = time.time()
        each = (a.story_receive + a.jobs - 1) // a.jobs
        with ThreadPoolExecutor(a.jobs) as pool:
            futures = [pool.submit(story_receive, game, root, i, min(each, a.story_receive - i * each), a.delay,
                                   random.Random(a.seed * 7919 + i)) for i in range(a.jobs) if a.story_receive > i * each]
            results = [f.result() for f in futures]
        totals = {}
        for out, _ in results:
            for kind, n in out.items():
                totals[kind] = totals.get(kind, 0) + n
        violations = [v for _, bad in results for v in bad]
        print(f"{totals['placed']} kills placed after a story receive in {time.time() - started:.0f} s: " +
              ", ".join(f"{k} {n}" for k, n in totals.items() if k != "placed"))
        print(f"violations: {len(violations)}")
        for v in violations:
            print("  " + v)
        shutil.rmtree(root, ignore_errors=True)
        return 1 if violations else 0
    chains = (a.kills + a.chain - 1) // a.chain
    started = time.time()
    with ThreadPoolExecutor(a.jobs) as pool:
        futures = [pool.submit(chain, game, root, i, min(a.chain, a.kills - i * a.chain), a.max_wait,
                               random.Random(a.seed * 7919 + i)) for i in range(chains)]
        results = [f.result() for f in futures]
    kills = sum(r["kills"] for r in results)
    ok = sum(r["integrity_ok"] for r in results)
    empty = sum(r["empty"] for r in results)
    day_only = sum(r["day_only"] for r in results)
    seen = {}
    for r in results:
        for e, n in r["events"].items():
            seen[e] = seen.get(e, 0) + n
    violations = [v for r in results for v in r["violations"]]
    print(f"{kills} kills on {chains} folders in {time.time() - started:.0f} s")
    print(f"integrity ok: {ok} of {kills}; saves still without a version after a kill: {empty}, "
          f"of which holding only the services' day record: {day_only}")
    print("runs that committed: " + ", ".join(f"{e} {n}" for e, n in sorted(seen.items())))
    print(f"violations: {len(violations)}")
    for v in violations:
        print("  " + v)
    if not a.keep:
        shutil.rmtree(root, ignore_errors=True)
    else:
        print(f"folders kept in {root}")
    return 1 if violations else 0


if __name__ == "__main__":
    sys.exit(main())
