#!/usr/bin/env python3
"""Writes assets/HeroV3s/Hero_<id>.json for every hero of the catalogue.

The stats and colours come from the catalogue rows in data/heroes_data.cpp, so the assets never
drift from what the menu shows. The hero classes' rows (body, animation and skill-object classes,
extra effects, anchors and sounds) come from the group tables in groups/*.py: each group file
holds ROWS = {hero id: {key: value}}, laid over that hero's asset (objects merge key by key,
anything else is replaced), so a group changes only its own heroes. The roster table
(groups/roster.py) gives the shared classes and is laid first; a group may change its values, but
two other groups that set the same key of one hero differently stop the run. A hero that reuses
another hero's body (bodies.py) takes that hero's rows of each group before its own. Run from
anywhere:

    python3 tools/hero_assets/make_hero_assets.py [--check]

--check writes nothing and exits 1 when a committed asset differs from what would be written.
"""
import importlib.util
import json
import re
import sys
from pathlib import Path

import bodies
import looks
from looks import hexc, rgb

ROOT = Path(__file__).resolve().parents[2]
CATALOGUE = ROOT / "data" / "heroes_data.cpp"
OUT = ROOT / "assets" / "HeroV3s"
GROUPS = Path(__file__).resolve().parent / "groups"

ROW = re.compile(
    r'\{(\d+),\s*"([^"]*)",\s*([\d.]+)f,\s*([\d.]+)f,\s*([\d.]+)f,\s*([\d.]+)f,\s*(\d+),\s*'
    r'\{0x([0-9A-Fa-f]{6}),\s*0x([0-9A-Fa-f]{6}),\s*0x([0-9A-Fa-f]{6}),\s*0x([0-9A-Fa-f]{6}),\s*'
    r'HeroSilhouette::(\w+)\}\}')

# Heroes whose charged skill is a beam that can clash with another beam.
BEAM = {1, 9, 13, 17, 23, 34, 39, 43, 47, 53, 61, 73}
# Heroes whose charged skill is a launched energy shot.
ENERGY = {0, 5, 6, 10, 14, 22}
# Heroes that can transform once per fight, in place (their own body powers up).
TRANSFORM = {7, 15, 19, 24, 34, 40, 44, 61, 66, 71, 79}

def hero(row):
    hid = int(row[0])
    name = row[1]
    atk, hp, mp, crit = (float(v) for v in row[2:6])
    aura = row[10]
    aura_hex = hexc(rgb(aura))
    src = bodies.source(hid)  # a reused body launches its charged skill as its own hero does
    skill2_type = 2 if src in BEAM else 1 if src in ENERGY else 0
    stats = {
        "power": atk, "maxHp": hp, "maxKi": mp, "crit": crit, "speed": 1.5,
        "hasTransform": hid in TRANSFORM, "basicHeroId": -1, "skill2Type": skill2_type,
        "flashTime": 0.25, "flashStep": 12.5,
    }
    shot = {"preset": "Blast", "color": aura_hex}
    skills = {
        "skill1Pbs": {"class": "Skill1V3", "speed": 20, "lifeTime": 2, "ratio": 0.25, "magnitude": 1.5,
                      "duration": 0.39, "delay": 0.1, "hitType": 0, "radius": 0.45, "look": shot},
        "skill2Pbs": {"class": "SkillV3", "speed": 16, "lifeTime": 3, "ratio": 1.2, "magnitude": 6,
                      "duration": 1, "delay": 0.2, "hitType": 4, "radius": 0.9,
                      "look": dict(shot, size=[1.5, 1.9], emitRadius=0.3)},
        "skill3Pbs": {"class": "SkillV3", "speed": 12, "lifeTime": 4, "ratio": 2, "magnitude": 10,
                      "duration": 1.2, "delay": 0.3, "hitType": 4, "radius": 1.4,
                      "look": dict(shot, size=[2.4, 3.0], emitRadius=0.5, rate=110, maxParticles=70)},
    }
    body = "CoreControllerV3"  # the groups name every other body (bodies.py: the reused ones)
    if hid in BEAM:
        # The beam hero's body fires the clashing beam and follows its homing ultimate with a series.
        body = "Hero14_1_CoreV3"
        skills["skill2Pbs"] = {"class": "Skill2Type2V3", "speed": 10, "lifeTime": 5, "ratio": 1.2, "magnitude": 6,
                               "duration": 1, "delay": 0, "hitType": 4, "radius": 0.45,
                               "look": dict(shot, size=[1.2, 1.6], emitRadius=0.25)}
        skills["skill3Pbs"]["class"] = "Skill3V3_Hero14"
    skill2_sounds = ["skill_charge", "beam_fire", "beam_loop"] if hid in BEAM else ["skill_charge",
                                                                                   "projectile_fire"]
    return {
        "heroId": hid,
        "heroName": name,
        "heroLvl": 0,
        "body": body,
        "anim": "AnimControllerV3",
        "stats": stats,
        "times": {"skill2BeginTime": 0.3, "skill2BuffTime": 1.2, "skill2LaunchTime": 0.8,
                  "skill3BeginTime": 0.3, "skill3BuffTime": 1.5, "skill3LaunchTime": 1.0},
        "sounds": {
            "skill2Sounds": skill2_sounds,
            "hitSkill2Sounds": ["hit_skill", "explosion"],
            "skill3Sounds": ["skill_charge", "projectile_fire"],
            "hitSkill3Sounds": ["explosion"],
        },
        "skills": skills,
    }


BASE_GROUP = "roster"


def load_groups():
    """(group name, ROWS) of every group table: the roster table first, then by name."""
    groups = []
    for path in sorted(GROUPS.glob("*.py"), key=lambda p: (p.stem != BASE_GROUP, p.stem)):
        spec = importlib.util.spec_from_file_location(f"hero_group_{path.stem}", path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        groups.append((path.stem, getattr(module, "ROWS", {})))
    return groups


def overlay(asset, row, group, owners, where=""):
    """Lays row over asset; owners maps each key path set so far to the group that set it."""
    for key, value in row.items():
        path = f"{where}.{key}" if where else key
        if isinstance(value, dict) and isinstance(asset.get(key), dict):
            overlay(asset[key], value, group, owners, path)
            continue
        if owners.get(path, BASE_GROUP) != BASE_GROUP and asset.get(key) != value:
            sys.exit(f"make_hero_assets: groups {owners[path]} and {group} both set {path} "
                     f"of hero {asset.get('heroId')}")
        owners[path] = group
        asset[key] = value


def with_groups(asset, groups):
    owners = {}
    hid = asset["heroId"]
    for name, rows in groups:
        for rid in dict.fromkeys([bodies.source(hid), hid]):
            row = rows.get(rid)
            if row:
                overlay(asset, json.loads(json.dumps(row)), name, owners)
    return asset


def main():
    check = "--check" in sys.argv[1:]
    groups = load_groups()
    rows = ROW.findall(CATALOGUE.read_text())
    ids = [int(r[0]) for r in rows]
    if ids != list(range(81)):
        sys.exit(f"make_hero_assets: expected catalogue rows 0..80 in {CATALOGUE}, found {len(ids)}")
    OUT.mkdir(parents=True, exist_ok=True)
    stale = []
    assets = {int(r[0]): with_groups(hero(r), groups) for r in rows}
    looks.apply(assets, rows)  # the look goes in its own part of each asset
    for r in rows:
        text = json.dumps(assets[int(r[0])], indent=2) + "\n"
        path = OUT / f"Hero_{int(r[0])}.json"
        if check:
            if not path.exists() or path.read_text() != text:
                stale.append(path.name)
        else:
            path.write_text(text)
    if check and stale:
        print("make_hero_assets: out of date: " + ", ".join(stale))
        return 1
    if not check:
        print(f"make_hero_assets: wrote {len(rows)} assets to {OUT}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
