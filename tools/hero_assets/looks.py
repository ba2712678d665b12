"""Each hero's look on the shared rig: its parts, colours and size, chosen from its catalogue row
and name, so that no two heroes share hair, outfit and build, and a transformed form keeps its
basic form's parts (new colours, aura and size).

The part names are the rig's skins (tools/contact_sheet/look_parts.py).
"""
import sys
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "contact_sheet"))
import look_parts  # noqa: E402

# The catalogue's outline names the hair a hero is drawn with.
HAIR_OF = {"Spiky": "spiky", "Long": "long", "Cropped": "short", "Hooded": "tied", "Horned": "shaved",
           "Crested": "crested"}
SKIN_TONES = [("#f0c090", "#c88f63"), ("#e2aa7a", "#b27c52"), ("#c68652", "#96603a"), ("#8d5a3a", "#693f27"),
              ("#f6d4b4", "#cfa283"), ("#b07050", "#84503a")]
SCALE = {"slim": 1.55, "medium": 1.6, "broad": 1.68}
FORM_GROWTH = 1.06  # a transformed form stands this much taller than its basic form


def rgb(h):
    return [int(h[i:i + 2], 16) for i in (0, 2, 4)]


def hexc(c, alpha=None):
    s = "#" + "".join(f"{max(0, min(255, round(v))):02x}" for v in c)
    return s + (f"{alpha:02x}" if alpha is not None else "")


def mix(a, b, t):
    return [x + (y - x) * t for x, y in zip(a, b)]


WHITE, BLACK = [255, 255, 255], [0, 0, 0]


def palette(primary, secondary, hair, aura, tone):
    p, s, h, a = rgb(primary), rgb(secondary), rgb(hair), rgb(aura)
    return {
        "top": hexc(p),
        "topShade": hexc(mix(p, BLACK, 0.28)),
        "inner": hexc(mix(s, BLACK, 0.45)),
        "pants": hexc(s),
        "belt": hexc(mix(s, WHITE, 0.55)),
        "band": hexc(mix(p, WHITE, 0.25)),
        "boots": hexc(mix(s, BLACK, 0.35)),
        "cape": hexc(mix(s, p, 0.35)),
        "hair": hexc(h),
        "skin": tone[0],
        "skinShade": tone[1],
        "aura": hexc(a, 0x88),
        "auraCore": hexc(mix(a, WHITE, 0.7), 0x66),
        "glow": hexc(mix(a, WHITE, 0.85), 0xEE),
        "glowHalo": hexc(a, 0x77),
    }


def build_of(hp):
    """Sturdier heroes are broader."""
    return "broad" if hp >= 640 else "slim" if hp <= 520 else "medium"


def pick_parts(name, outline, hp, taken):
    """The parts of a basic form; `taken` holds the (hair, outfit, build) already given out."""
    h = zlib.crc32(name.encode("utf-8"))
    hair = "topknot" if h % 5 == 0 else HAIR_OF[outline]
    prefer = build_of(hp)
    builds = [prefer] + [b for b in look_parts.BUILDS if b != prefer]
    n = len(look_parts.OUTFITS)
    outfits = [look_parts.OUTFITS[(h // 5 + i * 2) % n] for i in range(n)]
    hairs = [hair] + [x for x in look_parts.HAIRS if x != hair]
    for hr in hairs:
        for b in builds:
            for o in outfits:
                if (hr, o, b) not in taken:
                    taken.add((hr, o, b))
                    acc = []
                    first = (h >> 9) % (len(look_parts.ACCESSORIES) + 2)
                    if first < len(look_parts.ACCESSORIES):
                        acc.append(look_parts.ACCESSORIES[first])
                        second = (h >> 14) % (len(look_parts.ACCESSORIES) * 2)
                        if second < len(look_parts.ACCESSORIES) and second != first:
                            acc.append(look_parts.ACCESSORIES[second])
                    return {"build": b, "outfit": o, "hair": hr, "accessories": sorted(acc),
                            "skinTone": (h >> 20) % len(SKIN_TONES)}
    raise SystemExit(f"looks: no hair, outfit and build left for {name}")


def skin_name(parts):
    b = parts["build"]
    names = [f"build/{b}", f"outfit/{parts['outfit']}/{b}", f"hair/{parts['hair']}"]
    names += [f"acc/{a}/{b}" for a in parts["accessories"]]
    return "+".join(names)


def apply(assets, rows):
    """Writes the "look" of every asset (by hero id) from its catalogue row; what a group table
    already put in an asset's look stays."""
    by_id = {int(r[0]): r for r in rows}
    taken, parts = set(), {}

    def basic(hid):
        b = assets[hid]["stats"].get("basicHeroId", -1)
        return b if b in by_id and b != hid else None

    for hid in sorted(by_id):  # basic forms first, so that their forms can follow them
        if basic(hid) is None:
            r = by_id[hid]
            parts[hid] = pick_parts(r[1], r[11], float(r[3]), taken)
    for hid in sorted(by_id):
        if basic(hid) is not None:
            root = basic(hid)
            while basic(root) is not None:
                root = basic(root)
            parts[hid] = dict(parts[root], form=True)
    for hid, r in by_id.items():
        p = parts[hid]
        primary, secondary, hair, aura = r[7:11]
        scale = SCALE[p["build"]] * (FORM_GROWTH if p.get("form") else 1.0)
        look = {
            "skeleton": "skeletons/fighter",
            "skin": skin_name(p),
            "parts": {k: p[k] for k in ("build", "outfit", "hair", "accessories")},
            "palette": palette(primary, secondary, hair, aura, SKIN_TONES[p["skinTone"]]),
            "aura": hexc(rgb(aura)),
            "scale": round(scale, 3),
        }
        look.update(assets[hid].get("look", {}))
        assets[hid]["look"] = look
