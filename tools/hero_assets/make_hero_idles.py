#!/usr/bin/env python3
"""Writes the menu's idle previews, assets/HeroIdles/Idle_<id>.json for every hero of the
catalogue and Idle_Default.json for the random choice.

Each preview is a rig reference: the shared fighter rig with the very look (combined part skins
and palette) that make_hero_assets.py gives the hero's battle asset, built the same way, so a
preview always looks like the fighter. Idle_Default is a robed stranger in dusk colours. Run from anywhere:

    python3 tools/hero_assets/make_hero_idles.py [--check]

--check writes nothing and exits 1 when a committed preview differs from what would be written.
"""
import json
import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
import make_hero_assets as heroes  # noqa: E402

OUT = heroes.ROOT / "assets" / "HeroIdles"

DEFAULT_SKIN = "build/medium+outfit/robe/medium+hair/short+acc/cape/medium"
DEFAULT_COLOURS = ("3a3550", "232034", "15131f", "8a7cff")
DEFAULT_TONE = ("#5a5468", "#423d50")


def preview(look):
    return {"rig": look["skeleton"], "skin": look["skin"], "palette": look["palette"]}


def previews():
    rows = heroes.ROW.findall(heroes.CATALOGUE.read_text())
    ids = [int(r[0]) for r in rows]
    if ids != list(range(81)):
        sys.exit(f"make_hero_idles: expected catalogue rows 0..80 in {heroes.CATALOGUE}, found {len(ids)}")
    # The hero assets' own pipeline: group tables, then the looks over every asset.
    groups = heroes.load_groups()
    assets = {int(r[0]): heroes.with_groups(heroes.hero(r), groups) for r in rows}
    heroes.looks.apply(assets, rows)
    out = {f"Idle_{hid}.json": preview(asset["look"]) for hid, asset in sorted(assets.items())}
    out["Idle_Default.json"] = {"rig": "skeletons/fighter", "skin": DEFAULT_SKIN,
                                "palette": heroes.looks.palette(*DEFAULT_COLOURS, DEFAULT_TONE)}
    return out


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    OUT.mkdir(parents=True, exist_ok=True)
    items = previews()
    for name, data in items.items():
        text = json.dumps(data, indent=2) + "\n"
        path = OUT / name
        if check:
            if not path.exists() or path.read_text() != text:
                stale.append(name)
        else:
            path.write_text(text)
    if check and stale:
        print("make_hero_idles: out of date: " + ", ".join(stale))
        return 1
    if not check:
        print(f"make_hero_idles: wrote {len(items)} previews to {OUT}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
