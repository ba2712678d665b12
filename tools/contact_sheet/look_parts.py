"""The look parts of the fighter rig: builds, outfits, hair shapes and accessories, each a skin.

A hero layers them by a combined skin name, left to right over the default:
    build/<build>+outfit/<outfit>/<build>+hair/<hair>[+acc/<accessory>/<build>...]
Outfits and accessories come in one cut per build, so that they fit its chest and limbs. The
rig's shape helpers and setup positions come in as `rig` (make_fighter_rig).
"""
import math

BUILDS = {  # chest depth, arm and leg thickness, fist and neck size
    "slim": {"chest": 0.84, "limb": 0.8, "leg": 0.84, "fist": 0.88, "neck": 0.85},
    "medium": {"chest": 1.0, "limb": 1.0, "leg": 1.0, "fist": 1.0, "neck": 1.0},
    "broad": {"chest": 1.34, "limb": 1.36, "leg": 1.22, "fist": 1.2, "neck": 1.4},
}
OUTFITS = ["sleeveless", "jacket", "coat", "armour", "robe"]
HAIRS = ["spiky", "long", "tied", "short", "shaved", "crested", "topknot"]
ACCESSORIES = ["headband", "scarf", "shoulders", "cape", "wristbands", "tail"]

# The slots the parts add, each after the slot named (back to front).
SLOTS = [
    ("cape", "torso", "aura"),
    ("tail", "hip", "cape"),
    ("coatBack", "hip", "tail"),
    ("wristB", "lowerArmB", "lowerArmB"),
    ("hairTail", "bandTail", "bandTail"),
    ("hairBack", "head", "hairTail"),
    ("scarfBack", "torso", "hairBack"),
    ("skirt", "hip", "footF"),
    ("scarf", "torso", "belt"),
    ("wristF", "lowerArmF", "lowerArmF"),
]
# Palette keys the parts use besides the rig's own.
PALETTE = {"cape": "#6a2630"}

TORSO = [(-0.13, 0.99), (0.12, 0.99), (0.15, 1.16), (0.185, 1.32), (0.15, 1.47), (0.05, 1.53), (-0.08, 1.53),
         (-0.17, 1.46), (-0.18, 1.3), (-0.15, 1.15)]


def skin_names():
    names = ["build/" + b for b in BUILDS]
    names += [f"outfit/{o}/{b}" for o in OUTFITS for b in BUILDS]
    names += ["hair/" + h for h in HAIRS]
    names += [f"acc/{a}/{b}" for a in ACCESSORIES for b in BUILDS]
    return names


class Cut:
    """Shapes for one build: the chest widens away from the spine, limbs thicken about their bones."""

    def __init__(self, rig, build):
        self.rig, self.b = rig, BUILDS[build]

    def chest(self, p):
        """A torso point pushed out by the build; the waist less than the chest."""
        k = self.b["chest"]
        w = min(1.0, max(0.0, (p[1] - 0.99) / 0.33))
        k = 1.0 + (k - 1.0) * (0.45 + 0.55 * w)
        return (-0.01 + (p[0] + 0.01) * k, p[1])

    def chest_all(self, pts):
        return [self.chest(p) for p in pts]

    def along(self, bone, d, side=0.0):
        """The point d along a bone from its setup origin, side across it."""
        rig = self.rig
        return rig.add(rig.POS[bone], rig.rot((d, side), rig.ANGLE[bone]))

    # ---- body
    def neck(self):
        n = self.b["neck"]
        return self.rig.capsule("torso", (0.0, 1.46), (0.01, 1.58), 0.062 * n, 0.06 * n, "$skin")

    def torso(self, fill="$top"):
        return self.rig.poly("torso", self.chest_all(TORSO), fill)

    def arm(self, side, upper="$top", lower="$skin"):
        rig, L, F = self.rig, self.b["limb"], self.b["fist"]
        up, lo, fist = "upperArm" + side, "lowerArm" + side, "fist" + side
        s0, e, w = rig.POS[up], rig.POS[lo], rig.POS[fist]
        fa = rig.ANGLE[fist]
        return {
            up: [rig.capsule(up, s0, e, 0.078 * L, 0.066 * L, upper)],
            lo: [rig.capsule(lo, e, w, 0.062 * L, 0.052 * L, lower)],
            fist: [rig.circle(fist, rig.add(w, rig.rot((0.045 * F, 0), fa)), 0.085 * F, "$skin"),
                   rig.capsule(fist, rig.add(w, rig.rot((0.05 * F, 0.05 * F), fa)),
                               rig.add(w, rig.rot((0.09 * F, 0.02 * F), fa)), 0.018, 0.018, "$skinShade",
                               outline=None)],
        }

    def leg(self, side):
        rig, G = self.rig, self.b["leg"]
        th, sh, ft = "thigh" + side, "shin" + side, "foot" + side
        h, k, a = rig.POS[th], rig.POS[sh], rig.POS[ft]
        boot = [(a[0] - 0.085, 0.0), (a[0] + 0.19, 0.0), (a[0] + 0.19, 0.05), (a[0] + 0.08, 0.1),
                (a[0] + 0.02, 0.17), (a[0] - 0.08, 0.17)]
        return {
            th: [rig.capsule(th, h, k, 0.105 * G, 0.085 * G, "$pants")],
            sh: [rig.capsule(sh, k, rig.add(a, (0, 0.05)), 0.085 * G, 0.07 * G, "$pants")],
            ft: [rig.poly(ft, boot, "$boots"), rig.box(ft, (a[0] - 0.005, 0.16), 0.2, 0.045, 0, "$band", 0.015)],
        }

    def belt(self, w=0.3, fill="$belt"):
        rig = self.rig
        k = self.b["chest"] * 0.5 + 0.5
        return [rig.box("hip", (0.0, 1.0), w * k, 0.07, 0, fill, 0.02)]

    def pelvis(self):
        return [self.rig.box("hip", (0.0, 0.93), 0.29 * self.b["leg"], 0.17, 0, "$pants", 0.05)]

    # ---- outfits
    def outfit(self, name):
        rig = self.rig
        sleeve = {"sleeveless": ("$skin", "$skin"), "jacket": ("$top", "$skin"), "coat": ("$top", "$top"),
                  "armour": ("$top", "$skin"), "robe": ("$top", "$top")}[name]
        s = {}
        for side in "BF":
            s.update(self.arm(side, *sleeve))
        s["torso"] = [self.neck(), self.torso()]
        s["belt"] = self.belt()
        if name == "sleeveless":
            s["torso"] += [rig.poly("torso", self.chest_all([(0.03, 1.53), (0.15, 1.47), (0.1, 1.36)]), "$skin",
                                    ow=0.012),
                           rig.poly("torso", self.chest_all([(-0.14, 1.2), (0.15, 1.22), (0.155, 1.26), (-0.15, 1.24)]),
                                    "$topShade", outline=None)]
        elif name == "jacket":
            s["torso"] += [rig.poly("torso", self.chest_all([(0.03, 1.52), (0.15, 1.47), (0.13, 1.28)]), "$inner",
                                    ow=0.012),
                           rig.poly("torso", self.chest_all([(0.02, 1.52), (0.08, 1.33), (0.13, 1.28), (0.1, 1.36)]),
                                    "$topShade", outline=None)]
            s["belt"] += [rig.poly("hip", [(0.09, 0.99), (0.16, 0.95), (0.19, 0.83), (0.15, 0.84), (0.12, 0.93)],
                                   "$belt", ow=0.014)]
        elif name == "coat":
            s["torso"] += [rig.poly("torso", self.chest_all([(0.06, 1.5), (0.16, 1.44), (0.12, 1.1), (0.09, 1.1)]),
                                    "$inner", ow=0.012),
                           rig.poly("torso", self.chest_all([(-0.12, 1.48), (-0.11, 1.66), (0.0, 1.63), (0.04, 1.52)]),
                                    "$topShade", ow=0.016)]
            for side in "BF":
                lo = "lowerArm" + side
                s[lo].append(rig.capsule(lo, self.along(lo, 0.2), self.along(lo, 0.26), 0.066 * self.b["limb"],
                                         0.066 * self.b["limb"], "$topShade"))
            s["coatBack"] = [rig.poly("hip", self.chest_all([(-0.15, 1.02), (0.13, 1.0)]) +
                                      [(0.17, 0.72), (0.2, 0.4), (-0.06, 0.36), (-0.29, 0.4), (-0.24, 0.74)], "$top"),
                             rig.poly("hip", [(-0.28, 0.42), (-0.06, 0.38), (-0.07, 0.45), (-0.27, 0.48)], "$topShade",
                                      outline=None)]
        elif name == "armour":
            s["torso"] += [rig.poly("torso", self.chest_all([(-0.15, 1.18), (0.16, 1.2), (0.2, 1.33), (0.16, 1.48),
                                                             (0.04, 1.52), (-0.1, 1.5), (-0.18, 1.42), (-0.18, 1.26)]),
                                    "$metal", ow=0.022),
                           rig.poly("torso", self.chest_all([(-0.05, 1.24), (0.14, 1.25), (0.16, 1.33), (0.13, 1.44),
                                                             (0.0, 1.46)]), "$metalLight", outline=None)]
            for side in "BF":
                lo, sh = "lowerArm" + side, "shin" + side
                L, G = self.b["limb"], self.b["leg"]
                s[lo].append(rig.capsule(lo, self.along(lo, 0.08), self.along(lo, 0.25), 0.072 * L, 0.066 * L,
                                         "$metal", ow=0.02))
                k, a = rig.POS[sh], rig.POS["foot" + side]
                s[sh] = self.leg(side)[sh]
                s[sh].append(rig.poly(sh, [(k[0] + 0.02, k[1] + 0.03), (k[0] + 0.1 + 0.04 * G, k[1] - 0.02),
                                           (a[0] + 0.08 + 0.04 * G, a[1] + 0.06), (a[0] - 0.02, a[1] + 0.04)],
                                      "$metal", ow=0.02))
            s["skirt"] = [rig.poly("hip", self.chest_all([(-0.17, 1.0), (0.16, 1.0), (0.2, 0.78), (0.02, 0.74),
                                                          (-0.2, 0.78)]), "$metal", ow=0.02)]
            s["belt"] = self.belt(0.32, "$metalLight")
        elif name == "robe":
            s["torso"] += [rig.poly("torso", self.chest_all([(0.0, 1.53), (0.15, 1.47), (0.16, 1.28), (0.12, 1.2)]),
                                    "$inner", ow=0.012)]
            for side in "BF":
                lo = "lowerArm" + side
                L = self.b["limb"]
                s[lo] = [rig.poly(lo, [self.along(lo, 0.0, -0.07 * L), self.along(lo, 0.0, 0.07 * L),
                                       self.along(lo, 0.25, 0.13 * L), self.along(lo, 0.27, -0.12 * L)], "$top")]
            s["skirt"] = [rig.poly("hip", self.chest_all([(-0.16, 1.02), (0.15, 1.02)]) +
                                   [(0.24, 0.5), (0.3, 0.16), (0.0, 0.13), (-0.26, 0.16), (-0.22, 0.5)], "$top"),
                          rig.poly("hip", [(-0.255, 0.2), (0.0, 0.17), (0.29, 0.2), (0.3, 0.16), (0.0, 0.13),
                                           (-0.26, 0.16)], "$topShade", outline=None)]
            s["belt"] = self.belt(0.34) + [rig.poly("hip", [(-0.12, 0.98), (-0.1, 0.99), (-0.2, 0.7), (-0.24, 0.72)],
                                                    "$belt", ow=0.012)]
        return s

    # ---- accessories
    def accessory(self, name):
        rig = self.rig
        L, N = self.b["limb"], self.b["neck"]
        if name == "headband":
            h = rig.head_shapes()
            return {"headband": h["headband"], "bandTail": h["bandTail"]}
        if name == "scarf":
            return {"scarf": [rig.capsule("torso", (-0.1, 1.5), (0.1, 1.53), 0.062 * N, 0.062 * N, "$band"),
                              rig.poly("torso", self.chest_all([(0.03, 1.5), (0.11, 1.5), (0.15, 1.26), (0.09, 1.27)]),
                                       "$band", ow=0.014)],
                    "scarfBack": [rig.poly("torso", [(-0.06, 1.55), (-0.14, 1.48), (-0.2, 1.16), (-0.28, 1.18),
                                                     (-0.27, 1.4), (-0.2, 1.52)], "$band", ow=0.016)]}
        if name == "shoulders":
            out = {}
            for side in "BF":
                up = "upperArm" + side
                c = rig.POS[up]
                pts = [(-0.13, 0.02), (-0.07, 0.1), (0.08, 0.11), (0.14, 0.02), (0.1, -0.1), (-0.1, -0.1)]
                out["pad" + side] = [rig.poly(up, [(c[0] + x * L, c[1] + y * L) for x, y in pts], "$metal",
                                              ow=0.022),
                                     rig.poly(up, [(c[0] - 0.06 * L, c[1] + 0.06 * L), (c[0] + 0.07 * L, c[1] + 0.07 * L),
                                                   (c[0] + 0.05 * L, c[1] + 0.02 * L)], "$metalLight", outline=None)]
            return out
        if name == "cape":
            pts = self.chest_all([(-0.12, 1.53), (0.04, 1.52), (-0.06, 1.2)]) + [(-0.1, 0.62), (-0.12, 0.3),
                                                                                   (-0.3, 0.3), (-0.28, 0.9),
                                                                                   (self.chest((-0.24, 1.42))[0], 1.42)]
            return {"cape": [rig.poly("torso", pts, "$cape"),
                             rig.poly("torso", [(-0.12, 0.34), (-0.3, 0.34), (-0.3, 0.4), (-0.12, 0.4)], "$band",
                                      outline=None)]}
        if name == "wristbands":
            out = {}
            for side in "BF":
                lo = "lowerArm" + side
                out["wrist" + side] = [rig.capsule(lo, self.along(lo, 0.16), self.along(lo, 0.24), 0.066 * L,
                                                   0.066 * L, "$band")]
            return out
        if name == "tail":
            return {"tail": [rig.poly("hip", curve([(-0.12, 0.95), (-0.34, 0.8), (-0.26, 0.4)], 0.06, 0.025),
                                      "$hair")]}
        raise KeyError(name)


def curve(ctrl, w0, w1, n=10):
    """A tapering band along a quadratic curve, as one outline."""
    (ax, ay), (bx, by), (cx, cy) = ctrl
    left, right = [], []
    for i in range(n + 1):
        t = i / n
        x = (1 - t) ** 2 * ax + 2 * (1 - t) * t * bx + t * t * cx
        y = (1 - t) ** 2 * ay + 2 * (1 - t) * t * by + t * t * cy
        dx = 2 * (1 - t) * (bx - ax) + 2 * t * (cx - bx)
        dy = 2 * (1 - t) * (by - ay) + 2 * t * (cy - by)
        d = math.hypot(dx, dy) or 1.0
        w = w0 + (w1 - w0) * t
        left.append((x - dy / d * w, y + dx / d * w))
        right.append((x + dy / d * w, y - dx / d * w))
    return left + right[::-1]


def hair(rig, name):
    """Hair on the head bone ("hair"), with what falls behind the head ("hairBack") or swings from
    the tie ("hairTail")."""
    P = lambda pts: rig.poly("head", pts, "$hair")  # noqa: E731
    if name == "spiky":
        return {"hair": [P([(0.19, 1.78), (0.2, 1.9), (0.08, 1.9), (0.06, 2.06), (-0.04, 1.92), (-0.14, 2.02),
                            (-0.15, 1.88), (-0.25, 1.9), (-0.2, 1.8), (-0.27, 1.72), (-0.17, 1.69), (-0.2, 1.6),
                            (-0.11, 1.63), (-0.06, 1.76), (0.06, 1.78), (0.12, 1.8)])]}
    if name == "long":
        return {"hair": [P([(0.19, 1.79), (0.15, 1.86), (0.04, 1.89), (-0.08, 1.87), (-0.17, 1.8), (-0.2, 1.66),
                            (-0.12, 1.62), (-0.05, 1.76), (0.08, 1.79)])],
                "hairBack": [P([(-0.02, 1.86), (-0.14, 1.85), (-0.23, 1.72), (-0.28, 1.46), (-0.34, 1.18), (-0.2, 1.16),
                                (-0.1, 1.42), (0.0, 1.6)])]}
    if name == "tied":
        return {"hair": [P([(0.19, 1.78), (0.14, 1.86), (0.03, 1.88), (-0.09, 1.86), (-0.17, 1.79), (-0.19, 1.7),
                            (-0.12, 1.66), (-0.05, 1.76), (0.08, 1.78)])],
                "hairTail": [rig.poly("bandTail", curve([(-0.16, 1.77), (-0.44, 1.76), (-0.5, 1.5)], 0.055, 0.015),
                                      "$hair"),
                             rig.circle("bandTail", (-0.17, 1.76), 0.035, "$band", ow=0.012)]}
    if name == "short":
        return {"hair": [P([(0.18, 1.79), (0.15, 1.85), (0.05, 1.88), (-0.06, 1.87), (-0.14, 1.82), (-0.17, 1.72),
                            (-0.12, 1.66), (-0.06, 1.74), (0.05, 1.78), (0.1, 1.76)])]}
    if name == "shaved":
        return {"hair": [rig.poly("head", [(0.14, 1.8), (0.08, 1.845), (-0.02, 1.855), (-0.11, 1.82), (-0.15, 1.74),
                                           (-0.12, 1.74), (-0.08, 1.79), (0.0, 1.82), (0.08, 1.81)], "$hair",
                                  outline=None)]}
    if name == "crested":
        return {"hair": [P([(0.16, 1.8), (0.16, 1.9), (0.08, 2.04), (-0.04, 2.14), (-0.12, 2.08), (-0.2, 1.96),
                            (-0.28, 1.84), (-0.18, 1.8), (-0.1, 1.83), (0.0, 1.84), (0.08, 1.82)])]}
    if name == "topknot":
        return {"hair": [P([(0.18, 1.79), (0.14, 1.86), (0.04, 1.88), (-0.07, 1.87), (-0.15, 1.8), (-0.17, 1.7),
                            (-0.1, 1.7), (-0.04, 1.77), (0.07, 1.78)]),
                         rig.circle("head", (-0.05, 1.95), 0.075, "$hair"),
                         rig.box("head", (-0.045, 1.875), 0.08, 0.03, 8, "$band", 0.01, ow=0.012)]}
    raise KeyError(name)


def skins(rig):
    """Every look part as a skin of the rig, by name."""
    out = {}
    for b in BUILDS:
        cut = Cut(rig, b)
        base = {"torso": [cut.neck(), cut.torso()], "pelvis": cut.pelvis(), "belt": cut.belt(),
                "headband": [], "bandTail": []}
        for side in "BF":
            base.update(cut.arm(side))
            base.update(cut.leg(side))
        out["build/" + b] = {"shapes": base}
        for o in OUTFITS:
            out[f"outfit/{o}/{b}"] = {"shapes": cut.outfit(o)}
        for a in ACCESSORIES:
            out[f"acc/{a}/{b}"] = {"shapes": cut.accessory(a)}
    for h in HAIRS:
        out["hair/" + h] = {"shapes": hair(rig, h)}
    assert sorted(out) == sorted(skin_names())
    return out
