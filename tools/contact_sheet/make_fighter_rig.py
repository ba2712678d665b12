#!/usr/bin/env python3
"""Writes assets/skeletons/fighter.json, the shared fighter rig.

The rig is authored here as key poses: each pose gives the world angles of body parts (in the
rig's own space, facing +x, y up), or targets for the hands and feet that a two-bone solver
reaches. Poses become rotation and translation keys relative to the setup pose.

    python3 tools/contact_sheet/make_fighter_rig.py [output.json]
"""
import json
import math
import os
import sys

import look_parts

# ---------------------------------------------------------------- bones (setup, rig space)
# name, parent, world position, world angle (degrees), length
BONES = [
    ("root", None, (0.0, 0.0), 0.0, 0.0),
    ("hip", "root", (0.0, 1.0), 90.0, 0.0),
    ("aura", "hip", (0.0, 1.0), 90.0, 0.0),
    ("torso", "hip", (0.0, 1.0), 90.0, 0.5),
    ("head", "torso", (0.0, 1.52), 90.0, 0.34),
    ("bandTail", "head", (-0.14, 1.74), 200.0, 0.22),
    ("orb", "torso", (0.06, 2.36), 90.0, 0.0),
    ("upperArmB", "torso", (0.04, 1.46), -80.0, 0.29),
    ("lowerArmB", "upperArmB", None, -80.0, 0.27),
    ("fistB", "lowerArmB", None, -80.0, 0.0),
    ("upperArmF", "torso", (-0.02, 1.44), -96.0, 0.29),
    ("lowerArmF", "upperArmF", None, -96.0, 0.27),
    ("fistF", "lowerArmF", None, -96.0, 0.0),
    ("thighB", "hip", (-0.035, 0.97), -90.0, 0.44),
    ("shinB", "thighB", None, -90.0, 0.43),
    ("footB", "shinB", None, 0.0, 0.16),
    ("thighF", "hip", (0.035, 0.97), -90.0, 0.44),
    ("shinF", "thighF", None, -90.0, 0.43),
    ("footF", "shinF", None, 0.0, 0.16),
]
ANGLE = {}
POS = {}
LENGTH = {}
PARENT = {}
for name, parent, pos, ang, length in BONES:
    if pos is None:  # at the end of the parent
        pp, pa, pl = POS[parent], ANGLE[parent], LENGTH[parent]
        pos = (pp[0] + math.cos(math.radians(pa)) * pl, pp[1] + math.sin(math.radians(pa)) * pl)
    POS[name], ANGLE[name], LENGTH[name], PARENT[name] = pos, ang, length, parent


def rot(v, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def to_local(bone, p):
    """A rig-space point of the setup pose in a bone's space."""
    return rot(sub(p, POS[bone]), -ANGLE[bone])


def setup_local(name):
    parent = PARENT[name]
    if parent is None:
        return POS[name], ANGLE[name]
    return to_local(parent, POS[name]), ANGLE[name] - ANGLE[parent]


# ---------------------------------------------------------------- shapes
OUT = "$outline"
OW = 0.02


def circle(bone, c, r, fill, outline=OUT, ow=OW, sx=1.0, sy=1.0, angle=0.0):
    l = to_local(bone, c)
    s = {"type": "circle", "x": l[0], "y": l[1], "radius": r, "fill": fill}
    if sx != 1.0 or sy != 1.0:
        s.update({"scaleX": sx, "scaleY": sy, "rotation": angle - ANGLE[bone]})
    if outline:
        s.update({"outline": outline, "outlineWidth": ow})
    return s


def capsule(bone, a, b, r1, r2=None, fill="$skin", outline=OUT, ow=OW):
    la, lb = to_local(bone, a), to_local(bone, b)
    d = sub(lb, la)
    s = {"type": "capsule", "x": la[0], "y": la[1], "rotation": math.degrees(math.atan2(d[1], d[0])),
         "length": math.hypot(*d), "radius": r1, "radius2": r1 if r2 is None else r2, "fill": fill}
    if outline:
        s.update({"outline": outline, "outlineWidth": ow})
    return s


def box(bone, c, w, h, angle, fill, corner=0.0, outline=OUT, ow=OW):
    l = to_local(bone, c)
    s = {"type": "box", "x": l[0], "y": l[1], "width": w, "height": h, "rotation": angle - ANGLE[bone],
         "corner": corner, "fill": fill}
    if outline:
        s.update({"outline": outline, "outlineWidth": ow})
    return s


def poly(bone, pts, fill, outline=OUT, ow=OW):
    s = {"type": "polygon", "points": [list(to_local(bone, p)) for p in pts], "fill": fill}
    if outline:
        s.update({"outline": outline, "outlineWidth": ow})
    return s


def limb_end(bone):
    return add(POS[bone], rot((LENGTH[bone], 0), ANGLE[bone]))


def arm_shapes(side):
    up, lo, fist = "upperArm" + side, "lowerArm" + side, "fist" + side
    s0, e, w = POS[up], POS[lo], POS[fist]
    return {
        up: [capsule(up, s0, e, 0.078, 0.066, "$top")],
        lo: [capsule(lo, e, w, 0.062, 0.052, "$skin"),
             capsule(lo, add(e, rot((0.17, 0), ANGLE[lo])), add(e, rot((0.23, 0), ANGLE[lo])), 0.062, 0.062, "$band")],
        fist: [circle(fist, add(w, rot((0.045, 0), ANGLE[fist])), 0.085, "$skin"),
               capsule(fist, add(w, rot((0.05, 0.05), ANGLE[fist])), add(w, rot((0.09, 0.02), ANGLE[fist])), 0.018,
                       0.018, "$skinShade", outline=None)],
    }


def leg_shapes(side):
    th, sh, ft = "thigh" + side, "shin" + side, "foot" + side
    h, k, a = POS[th], POS[sh], POS[ft]
    return {
        th: [capsule(th, h, k, 0.105, 0.085, "$pants")],
        sh: [capsule(sh, k, add(a, (0, 0.05)), 0.085, 0.07, "$pants")],
        ft: [poly(ft, [(a[0] - 0.085, 0.0), (a[0] + 0.19, 0.0), (a[0] + 0.19, 0.05), (a[0] + 0.08, 0.1),
                       (a[0] + 0.02, 0.17), (a[0] - 0.08, 0.17)], "$boots"),
             box(ft, (a[0] - 0.005, 0.16), 0.2, 0.045, 0, "$band", 0.015)],
    }


def aura_shapes():
    """Two flame outlines: tongues lick upward from a rounded base."""
    c = (0.0, 0.98)

    def flame(rx, ry, tongue, n):
        pts = []
        for i in range(n):
            t = 2 * math.pi * i / n - math.pi / 2
            x, y = math.cos(t), math.sin(t)
            up = max(0.0, y + 0.3) / 1.3
            k = 1.0 + (tongue * up ** 1.5 if i % 2 == 0 else 0.0)
            pts.append((c[0] + x * rx * (1 - 0.25 * up * up) * k, c[1] + y * ry * k + up ** 4 * ry * 0.35))
        return pts

    return [poly("aura", flame(0.74, 1.15, 0.28, 30), "$aura", outline=None),
            poly("aura", flame(0.5, 0.95, 0.2, 22), "$auraCore", outline=None)]


def head_shapes():
    c = (0.03, 1.69)
    return {
        "head": [circle("head", c, 0.165, "$skin"),
                 circle("head", (-0.035, 1.665), 0.034, "$skinShade", ow=0.012),  # ear
                 poly("head", [(0.17, 1.72), (0.215, 1.655), (0.17, 1.64)], "$skin", ow=0.014),  # nose
                 ],
        "face": [box("head", (0.125, 1.705), 0.034, 0.058, 0, "$eye", 0.012, outline=None),
                 box("head", (0.122, 1.757), 0.075, 0.022, -12, "$hair", 0.008, outline=None),
                 box("head", (0.14, 1.6), 0.05, 0.012, 8, "$skinShade", 0.004, outline=None)],
        "hair": [poly("head", [(0.19, 1.78), (0.16, 1.86), (0.06, 1.9), (0.02, 1.98), (-0.04, 1.9), (-0.13, 1.95),
                               (-0.14, 1.86), (-0.24, 1.86), (-0.19, 1.79), (-0.27, 1.72), (-0.17, 1.7),
                               (-0.2, 1.6), (-0.11, 1.64), (-0.06, 1.76), (0.06, 1.78), (0.12, 1.8)], "$hair")],
        "headband": [poly("head", [(-0.15, 1.70), (0.17, 1.755), (0.175, 1.80), (-0.14, 1.76)], "$band", ow=0.016)],
        "bandTail": [poly("bandTail", [(-0.13, 1.755), (-0.36, 1.63), (-0.34, 1.59), (-0.28, 1.6), (-0.13, 1.715)],
                          "$band", ow=0.016)],
    }


def neck():
    return capsule("torso", (0.0, 1.46), (0.01, 1.58), 0.062, 0.06, "$skin")


def torso_shapes():
    return [
        neck(),
        poly("torso", [(-0.13, 0.99), (0.12, 0.99), (0.15, 1.16), (0.185, 1.32), (0.15, 1.47), (0.05, 1.53),
                       (-0.08, 1.53), (-0.17, 1.46), (-0.18, 1.3), (-0.15, 1.15)], "$top"),
        poly("torso", [(0.03, 1.52), (0.15, 1.47), (0.13, 1.28)], "$inner", ow=0.012),
        poly("torso", [(0.02, 1.52), (0.08, 1.33), (0.13, 1.28), (0.1, 1.36)], "$topShade", outline=None),
    ]


def armored_torso():
    return [
        neck(),
        poly("torso", [(-0.13, 0.99), (0.12, 0.99), (0.15, 1.16), (0.185, 1.32), (0.15, 1.47), (0.05, 1.53),
                       (-0.08, 1.53), (-0.17, 1.46), (-0.18, 1.3), (-0.15, 1.15)], "$top"),
        poly("torso", [(-0.15, 1.18), (0.16, 1.2), (0.2, 1.33), (0.16, 1.48), (0.04, 1.52), (-0.1, 1.5),
                       (-0.18, 1.42), (-0.18, 1.26)], "$metal", ow=0.022),
        poly("torso", [(-0.05, 1.24), (0.14, 1.25), (0.16, 1.33), (0.13, 1.44), (0.0, 1.46)], "$metalLight",
             outline=None),
    ]


def pad(side):
    up = "upperArm" + side
    s0 = POS[up]
    return [poly(up, [(s0[0] - 0.13, s0[1] + 0.02), (s0[0] - 0.07, s0[1] + 0.1), (s0[0] + 0.08, s0[1] + 0.11),
                      (s0[0] + 0.14, s0[1] + 0.02), (s0[0] + 0.1, s0[1] - 0.1), (s0[0] - 0.1, s0[1] - 0.1)],
                 "$metal", ow=0.022)]


def greave(side):
    sh = "shin" + side
    k, a = POS[sh], POS["foot" + side]
    return [capsule(sh, k, add(a, (0, 0.05)), 0.085, 0.07, "$pants"),
            poly(sh, [(k[0] + 0.02, k[1] + 0.03), (k[0] + 0.12, k[1] - 0.02), (a[0] + 0.1, a[1] + 0.06),
                      (a[0] - 0.02, a[1] + 0.04)], "$metal", ow=0.02)]


SLOTS = [  # back to front: name, bone, setup colour, visible
    ("aura", "aura", "#ffffff", False),
    ("upperArmB", "upperArmB", "#c8c8d0", True),
    ("lowerArmB", "lowerArmB", "#c8c8d0", True),
    ("fistB", "fistB", "#c8c8d0", True),
    ("glowB", "fistB", "#ffffff", False),
    ("padB", "upperArmB", "#c8c8d0", True),
    ("thighB", "thighB", "#c8c8d0", True),
    ("shinB", "shinB", "#c8c8d0", True),
    ("footB", "footB", "#c8c8d0", True),
    ("bandTail", "bandTail", "#ffffff", True),
    ("torso", "torso", "#ffffff", True),
    ("pelvis", "hip", "#ffffff", True),
    ("thighF", "thighF", "#ffffff", True),
    ("shinF", "shinF", "#ffffff", True),
    ("footF", "footF", "#ffffff", True),
    ("belt", "hip", "#ffffff", True),
    ("head", "head", "#ffffff", True),
    ("face", "head", "#ffffff", True),
    ("hair", "head", "#ffffff", True),
    ("headband", "head", "#ffffff", True),
    ("upperArmF", "upperArmF", "#ffffff", True),
    ("padF", "upperArmF", "#ffffff", True),
    ("lowerArmF", "lowerArmF", "#ffffff", True),
    ("fistF", "fistF", "#ffffff", True),
    ("glowF", "fistF", "#ffffff", False),
    ("orb", "orb", "#ffffff", False),
]


def default_shapes():
    shapes = {}
    shapes["aura"] = aura_shapes()
    for side in "BF":
        shapes.update(arm_shapes(side))
        shapes.update(leg_shapes(side))
    shapes["torso"] = torso_shapes()
    shapes["pelvis"] = [box("hip", (0.0, 0.93), 0.29, 0.17, 0, "$pants", 0.05)]
    shapes["belt"] = [box("hip", (0.0, 1.0), 0.3, 0.07, 0, "$belt", 0.02),
                      poly("hip", [(0.09, 0.99), (0.16, 0.95), (0.19, 0.83), (0.15, 0.84), (0.12, 0.93)], "$belt",
                           ow=0.014),
                      box("hip", (0.1, 1.0), 0.06, 0.08, 0, "$belt", 0.02, ow=0.014)]
    shapes.update(head_shapes())
    shapes["orb"] = [circle("orb", POS["orb"], 0.4, "$glowHalo", outline=None),
                     circle("orb", POS["orb"], 0.29, "$aura", outline=None),
                     circle("orb", POS["orb"], 0.17, "$glow", outline=None)]
    # The skeleton's slot names map to their shape lists; limb slots share bone names.
    return {k: v for k, v in shapes.items()}


PALETTE = {
    "skin": "#f0c090", "skinShade": "#c88f63", "hair": "#3a2418", "top": "#2f8f83", "topShade": "#23706a",
    "inner": "#1d2b30", "pants": "#2e3344", "belt": "#e8b64a", "boots": "#5a3a24", "band": "#d94848",
    "outline": "#15161c", "eye": "#15161c", "aura": "#80e8ff88", "auraCore": "#d8fbff66", "glow": "#f0ffffee",
    "glowHalo": "#90f0ff77", "metal": "#8a97a8", "metalLight": "#c9d3de",
}
SKINS = {
    "dark": {"palette": {"top": "#3b2b57", "topShade": "#2b1f40", "inner": "#120e18", "pants": "#1d1928",
                         "belt": "#b03434", "hair": "#dcdce6", "band": "#7a48c8", "boots": "#25222c",
                         "aura": "#b070ff88", "auraCore": "#eadcff66", "glowHalo": "#c090ff77",
                         "glow": "#f8f0ffee"}},
    "light": {"palette": {"top": "#f2f2f5", "topShade": "#d0d3dc", "inner": "#7d8598", "pants": "#c4c9d4",
                          "belt": "#2f5fd0", "hair": "#b8602c", "band": "#2f5fd0", "boots": "#7a5a3a",
                          "aura": "#9cffc088", "auraCore": "#e8fff066", "glowHalo": "#a8ffc877",
                          "glow": "#f4fff8ee"}},
    "armored": {"palette": {"top": "#6a2c2c", "topShade": "#4e2020", "pants": "#2a2a30", "band": "#8a97a8",
                            "belt": "#3a3a44", "boots": "#3c4048", "hair": "#1a1a20"}},
}


def armored_shapes():
    return {"torso": armored_torso(), "padF": pad("F"), "padB": pad("B"), "shinF": greave("F"),
            "shinB": greave("B")}


# ---------------------------------------------------------------- poses
def ik(base, target, l1, l2, bend):
    d = sub(target, base)
    dist = max(abs(l1 - l2) + 1e-3, min(math.hypot(*d), l1 + l2 - 1e-4))
    phi = math.degrees(math.atan2(d[1], d[0]))
    cos_a = (l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist)
    a = math.degrees(math.acos(max(-1.0, min(1.0, cos_a))))
    upper = phi + bend * a
    elbow = add(base, rot((l1, 0), upper))
    e = sub(target, elbow)
    lower = math.degrees(math.atan2(e[1], e[0]))
    return upper, lower


def hip_offset(pose):
    """The hip's translation from setup; hipW places it in the world instead.

    A pose's rootA tilts the whole body about the feet, but the keys turn the hip by it and leave
    the root upright: the key pose is the same, while the poses in between (and the crossfades
    into and out of it) pivot about the hip and keep the feet out of the ground."""
    if "hipW" in pose:
        return sub(pose["hipW"], POS["hip"])
    return sub(rot(add(POS["hip"], pose.get("hip", (0.0, 0.0))), pose.get("rootA", 0.0)), POS["hip"])


def solve(pose):
    """World angles (rig space, relative to the root) of every bone, and translations."""
    hip_off = hip_offset(pose)
    hip_pos = add(POS["hip"], hip_off)
    hip_a = pose.get("hipA", 90.0)
    torso_a = pose.get("torso", 90.0)
    world = {"root": 0.0, "hip": hip_a, "aura": hip_a}
    world["torso"] = torso_a
    world["head"] = pose.get("head", torso_a)
    world["bandTail"] = pose.get("band", world["head"] + 110)
    world["orb"] = torso_a

    def torso_point(p):
        return add(hip_pos, rot(sub(p, POS["hip"]), torso_a - 90))

    def hip_point(p):
        return add(hip_pos, rot(sub(p, POS["hip"]), hip_a - 90))

    for side in "FB":
        up, lo, fist = "upperArm" + side, "lowerArm" + side, "fist" + side
        spec = pose.get("arm" + side, ("a", ANGLE[up], ANGLE[lo]))
        if spec[0] == "ik":  # target relative to the shoulder
            shoulder = torso_point(POS[up])
            u, l = ik(shoulder, add(shoulder, spec[1]), LENGTH[up], LENGTH[lo], spec[2] if len(spec) > 2 else -1)
        elif spec[0] == "ikw":  # target in rig space
            shoulder = torso_point(POS[up])
            u, l = ik(shoulder, spec[1], LENGTH[up], LENGTH[lo], spec[2] if len(spec) > 2 else -1)
        else:
            u, l = spec[1], spec[2]
        world[up], world[lo] = u, l
        world[fist] = pose.get("fist" + side, l)
        th, sh, ft = "thigh" + side, "shin" + side, "foot" + side
        spec = pose.get("leg" + side, ("a", -90.0, -90.0))
        if spec[0] == "ik":  # ankle target in rig space
            hj = hip_point(POS[th])
            u, l = ik(hj, spec[1], LENGTH[th], LENGTH[sh], spec[2] if len(spec) > 2 else 1)
        else:
            u, l = spec[1], spec[2]
        world[th], world[sh] = u, l
        world[ft] = pose.get("foot" + side, 0.0)
    return world


def deltas(pose):
    world = solve(pose)
    out = {}
    for name, parent, _, _, _ in BONES:
        if parent is None:
            local = 0.0
        else:
            local = world[name] - world[parent]
            if parent == "root":
                local += pose.get("rootA", 0.0)
        d = local - setup_local(name)[1]
        while d > 180:
            d -= 360
        while d <= -180:
            d += 360
        out[name] = d
    return out


def merge(*ps, **kw):
    out = {}
    for p in ps:
        out.update(p)
    out.update(kw)
    return out


# Standing stance: feet planted, knees soft, guard up.
STANCE_LEGS = {"legF": ("ik", (0.25, 0.1), 1), "legB": ("ik", (-0.25, 0.1), 1)}
GUARD_ARMS = {"armF": ("ik", (0.29, 0.06), -1), "fistF": 70, "armB": ("ik", (0.2, 0.1), -1), "fistB": 80}
GUARD = merge(STANCE_LEGS, GUARD_ARMS, hip=(0.0, -0.07), torso=84, head=88)
AIR_LEGS = {"legF": ("a", -62, -100), "legB": ("a", -96, -122), "footF": -42, "footB": -52}
AIR_GUARD = merge(AIR_LEGS, GUARD_ARMS, hip=(0.0, 0.06), torso=84, head=88)
WIDE_LEGS = {"legF": ("ik", (0.34, 0.1), 1), "legB": ("ik", (-0.34, 0.1), 1)}


def jitter(p, dx=0.0, dy=0.0, dt=0.0):
    if "hipW" in p:
        h = p["hipW"]
        return merge(p, hipW=(h[0] + dx, h[1] + dy), torso=p.get("torso", 90) + dt)
    h = p.get("hip", (0.0, 0.0))
    return merge(p, hip=(h[0] + dx, h[1] + dy), torso=p.get("torso", 90) + dt)


# ---------------------------------------------------------------- animations
# Each animation: duration, keys [(time, pose, curve)], optional slot keys and events.
def anim(keys, duration=None, slots=None, events=None, scale=None, flutter=None):
    return {"keys": keys, "duration": duration or keys[-1][0], "slots": slots or {}, "events": events or [],
            "scale": scale or {}, "flutter": flutter}


def aura_on(duration, low="#ffffff99", high="#ffffffff", period=None):
    period = period or duration / 2
    keys, t, hi = [], 0.0, False
    while t <= duration + 1e-6:
        keys.append({"time": round(t, 4), "color": high if hi else low, "curve": "ease"})
        hi = not hi
        t += period / 2
    return {"visible": [{"time": 0, "value": True}], "color": keys}


def pulse(duration, lo, hi, period=None):
    period = period or duration / 2
    keys, t, up = [], 0.0, False
    while t <= duration + 1e-6:
        v = hi if up else lo
        keys.append({"time": round(t, 4), "x": v, "y": v, "curve": "ease"})
        up = not up
        t += period / 2
    return keys


def show(*spans):
    """Visibility keys: visible inside each (start, end) span."""
    keys = [{"time": 0, "value": False}]
    for a, b in spans:
        if a <= 0:
            keys = [{"time": 0, "value": True}]
        else:
            keys.append({"time": a, "value": True})
        if b is not None:
            keys.append({"time": b, "value": False})
    return {"visible": keys}


ANIMS = {}

# Idle in the air: floating, a slow bob, guard up.
ANIMS["idle"] = anim([
    (0.0, AIR_GUARD, "ease"),
    (0.6, jitter(merge(AIR_GUARD, legF=("a", -58, -104), legB=("a", -92, -126)), dy=0.035, dt=-1.5), "ease"),
    (1.2, AIR_GUARD, "ease"),
], flutter=(12, 0.6))

# Standing on the ground in a fighting stance, breathing.
ANIMS["idleOnGround"] = anim([
    (0.0, GUARD, "ease"),
    (0.55, jitter(GUARD, dy=-0.022, dt=1.5), "ease"),
    (1.1, GUARD, "ease"),
], flutter=(8, 0.55))

FLY_FWD = merge(torso=50, head=66, hip=(0.04, 0.0), hipA=78, legF=("a", -128, -156), legB=("a", -142, -170),
                footF=-150, footB=-165, armF=("ik", (0.28, -0.12), -1), fistF=20,
                armB=("a", -160, -172), fistB=-170, band=175)
ANIMS["moveForward"] = anim([
    (0.0, FLY_FWD, "ease"),
    (0.25, merge(jitter(FLY_FWD, dy=0.02, dt=-2), legF=("a", -122, -150), legB=("a", -146, -176), band=165), "ease"),
    (0.5, FLY_FWD, "ease"),
], flutter=(14, 0.25))

FLY_BACK = merge(torso=106, head=96, hip=(-0.03, 0.06), legF=("a", -48, -82), legB=("a", -62, -98), footF=-18,
                 footB=-28, armF=("ik", (0.27, 0.04), -1), fistF=70, armB=("ik", (0.22, 0.12), -1), fistB=80,
                 band=240)
ANIMS["moveBack"] = anim([
    (0.0, FLY_BACK, "ease"),
    (0.3, merge(jitter(FLY_BACK, dy=-0.02, dt=2), legF=("a", -44, -78)), "ease"),
    (0.6, FLY_BACK, "ease"),
], flutter=(10, 0.3))

# Combo swings.
JAB = merge(GUARD, torso=78, hip=(0.06, -0.07), armF=("ik", (0.6, 0.03), -1), fistF=0, head=84)
ANIMS["attack1"] = anim([
    (0.0, GUARD, "easeOut"),
    (0.07, JAB, "linear"),
    (0.16, JAB, "ease"),
    (0.28, GUARD, "linear"),
], events=[{"time": 0.07, "name": "impact"}])

CROSS = merge(GUARD, torso=70, hip=(0.1, -0.08), armB=("ik", (0.6, -0.03), -1), fistB=0,
              armF=("ik", (0.12, -0.02), -1), fistF=80, footB=-22, head=80,
              legB=("ik", (-0.2, 0.16), 1))
ANIMS["attack2"] = anim([
    (0.0, GUARD, "easeOut"),
    (0.08, CROSS, "linear"),
    (0.18, CROSS, "ease"),
    (0.3, GUARD, "linear"),
], events=[{"time": 0.08, "name": "impact"}])

CHAMBER = merge(GUARD, torso=96, legF=("a", 20, -118), footF=-40, legB=("ik", (-0.16, 0.1), 1), head=90,
                armF=("ik", (0.22, 0.02), -1), armB=("ik", (0.16, 0.08), -1))
KICK = merge(GUARD, torso=116, head=100, hip=(-0.02, -0.02), legF=("a", 28, 28), footF=38,
             legB=("ik", (-0.22, 0.1), 1), armF=("ik", (0.16, 0.14), -1), fistF=90, armB=("ik", (0.02, -0.3), 1))
ANIMS["attack3"] = anim([
    (0.0, GUARD, "easeOut"),
    (0.08, CHAMBER, "easeOut"),
    (0.15, KICK, "linear"),
    (0.25, KICK, "ease"),
    (0.36, GUARD, "linear"),
], events=[{"time": 0.15, "name": "impact"}])

DIP = merge(GUARD, hip=(0.02, -0.17), torso=68, head=76, armF=("ik", (0.2, -0.3), -1), fistF=30,
            legF=("ik", (0.27, 0.1), 1), legB=("ik", (-0.27, 0.1), 1))
UPPER = merge(GUARD, hip=(0.08, 0.05), torso=100, head=104, armF=("ik", (0.2, 0.54), -1), fistF=95,
              armB=("ik", (0.14, 0.02), -1), legF=("ik", (0.2, 0.1), 1), legB=("ik", (-0.22, 0.19), 1), footB=-38)
ANIMS["attack4"] = anim([
    (0.0, GUARD, "ease"),
    (0.09, DIP, "easeOut"),
    (0.17, UPPER, "linear"),
    (0.27, UPPER, "ease"),
    (0.38, GUARD, "linear"),
], events=[{"time": 0.17, "name": "impact"}])

WINDUP = merge(GUARD, hip=(-0.02, 0.02), torso=104, head=96, armF=("ik", (-0.06, 0.52), 1), fistF=100,
               armB=("ik", (-0.02, 0.54), 1), fistB=100, legF=("ik", (0.22, 0.1), 1), legB=("ik", (-0.26, 0.1), 1))
SMASH = merge(GUARD, hip=(0.12, -0.12), torso=56, head=60, armF=("ik", (0.52, -0.2), -1), fistF=-30,
              armB=("ik", (0.52, -0.16), -1), fistB=-30, legF=("ik", (0.38, 0.1), 1), legB=("ik", (-0.2, 0.1), 1))
ANIMS["attack5"] = anim([
    (0.0, GUARD, "ease"),
    (0.14, WINDUP, "easeIn"),
    (0.22, SMASH, "linear"),
    (0.33, SMASH, "ease"),
    (0.45, GUARD, "linear"),
], events=[{"time": 0.22, "name": "impact"}])

# Ki charge: power stance, fists clenched at the hips, trembling, aura flaring.
POWER = merge(WIDE_LEGS, hip=(0.0, -0.13), torso=90, head=98, armF=("ik", (0.1, -0.28), 1), fistF=-60,
              armB=("ik", (0.14, -0.27), 1), fistB=-60)
ANIMS["buff"] = anim([
    (0.0, POWER, "linear"),
    (0.125, jitter(POWER, dx=0.012, dy=0.006, dt=-1.2), "linear"),
    (0.25, jitter(POWER, dx=-0.01, dy=-0.004, dt=1.0), "linear"),
    (0.375, jitter(POWER, dx=0.008, dy=0.006, dt=-0.8), "linear"),
    (0.5, POWER, "linear"),
], slots={"aura": aura_on(0.5, "#ffffff90", "#ffffffff")}, scale={"aura": pulse(0.5, 1.0, 1.1)},
    flutter=(16, 0.25))

# Transformation: arms thrown wide and up, head back, aura roaring.
TRANSFORM = merge(WIDE_LEGS, hip=(0.0, -0.08), torso=98, head=118, armF=("a", 38, 62), fistF=70,
                  armB=("a", 142, 118), fistB=110)
ANIMS["transformer"] = anim([
    (0.0, TRANSFORM, "ease"),
    (0.175, jitter(merge(TRANSFORM, armF=("a", 44, 68), armB=("a", 136, 112)), dy=0.03, dt=2), "ease"),
    (0.35, TRANSFORM, "ease"),
    (0.525, jitter(merge(TRANSFORM, armF=("a", 44, 68), armB=("a", 136, 112)), dy=0.03, dt=2), "ease"),
    (0.7, TRANSFORM, "ease"),
], slots={"aura": aura_on(0.7, "#ffffffb0", "#ffffffff", period=0.175),
          "glowF": show((0, None)), "glowB": show((0, None))},
    scale={"aura": pulse(0.7, 1.15, 1.4, period=0.35), "glowF": pulse(0.7, 0.8, 1.2, period=0.175),
           "glowB": pulse(0.7, 0.8, 1.2, period=0.175)}, flutter=(20, 0.175))

# Guard: forearms up in front of the face, hunched, knees in.
BLOCK = merge(STANCE_LEGS, hip=(-0.03, -0.1), torso=74, head=66, armF=("a", -8, 88), fistF=95,
              armB=("a", -30, 72), fistB=90, legF=("ik", (0.22, 0.1), 1), legB=("ik", (-0.24, 0.1), 1))
ANIMS["defense"] = anim([
    (0.0, BLOCK, "linear"),
    (0.25, jitter(BLOCK, dx=-0.006, dt=1.2), "linear"),
    (0.5, BLOCK, "linear"),
])

# Hit reactions (they loop while the hit lasts).
HIT_FACE = merge(hip=(-0.07, 0.09), torso=112, head=140, armF=("a", -44, -64), fistF=-70, armB=("a", -66, -86),
                 fistB=-90, legF=("a", -66, -98), legB=("a", -84, -112), footF=-40, footB=-50, band=60)
ANIMS["hit1"] = anim([
    (0.0, HIT_FACE, "ease"),
    (0.18, merge(jitter(HIT_FACE, dx=0.02, dt=-5), head=126, armF=("a", -50, -70)), "ease"),
    (0.36, HIT_FACE, "ease"),
])

HIT_BODY = merge(hip=(-0.09, 0.07), hipA=104, torso=42, head=12, armF=("ik", (0.2, -0.22), -1), fistF=-120,
                 armB=("ik", (0.24, -0.2), -1), fistB=-120, legF=("a", -52, -108), legB=("a", -74, -118),
                 footF=-40, footB=-50, band=150)
ANIMS["hit2"] = anim([
    (0.0, HIT_BODY, "ease"),
    (0.18, jitter(merge(HIT_BODY, head=22), dx=0.02, dt=6), "ease"),
    (0.36, HIT_BODY, "ease"),
])

HIT_HEAVY = merge(rootA=26, hipW=(-0.08, 1.1), torso=104, head=150, armF=("a", 4, -8), fistF=-10,
                  armB=("a", 24, 8), fistB=0, legF=("a", -28, -46), legB=("a", -44, -62), footF=-20,
                  footB=-30, band=40)
ANIMS["hit3"] = anim([
    (0.0, HIT_HEAVY, "ease"),
    (0.2, merge(jitter(HIT_HEAVY, dt=-6), rootA=20, armF=("a", -4, -14), legF=("a", -34, -52)), "ease"),
    (0.4, HIT_HEAVY, "ease"),
])

HIT_SPIN = merge(rootA=70, hipW=(0.0, 1.18), torso=96, head=130, armF=("a", 150, 166), fistF=170,
                 armB=("a", 40, 58), fistB=60, legF=("a", -40, -30), legB=("a", -130, -160), footF=-20,
                 footB=-120, band=10)
ANIMS["hit4"] = anim([
    (0.0, HIT_SPIN, "ease"),
    (0.2, merge(HIT_SPIN, rootA=84, armF=("a", 160, 176), legB=("a", -138, -168)), "ease"),
    (0.4, HIT_SPIN, "ease"),
])

# Knocked out: tumbling backward through the air, then flat on the back.
FALL = merge(rootA=38, hipW=(0.0, 1.14), torso=118, head=134, armF=("a", 118, 138), fistF=140,
             armB=("a", 96, 126), fistB=130, legF=("a", -36, -96), legB=("a", -58, -118), footF=-60,
             footB=-80, band=20)
ANIMS["fall"] = anim([
    (0.0, FALL, "ease"),
    (0.25, merge(FALL, rootA=48, armF=("a", 128, 150), armB=("a", 88, 114), legF=("a", -28, -86)), "ease"),
    (0.5, FALL, "ease"),
])

FLAT = merge(rootA=90, hipW=(-0.05, 0.3), torso=90, head=98, armF=("a", -78, -88), fistF=-90,
             armB=("a", -94, -96), fistB=-96, legF=("a", -72, -108), legB=("a", -90, -92), footF=10,
             footB=80, band=60)
BOUNCE = merge(FLAT, rootA=84, hipW=(-0.05, 0.34), head=106, armF=("a", -60, -62), armB=("a", -82, -84),
               legF=("a", -58, -104), legB=("a", -80, -86))
ANIMS["dead"] = anim([
    (0.0, merge(FALL, rootA=66, hipW=(0.0, 0.6)), "easeIn"),
    (0.16, FLAT, "easeOut"),
    (0.27, BOUNCE, "easeIn"),
    (0.4, FLAT, "ease"),
    (0.5, FLAT, "linear"),
], events=[{"time": 0.16, "name": "land"}])

# Skill 1: a one-handed energy shot, alternating hands.
PULL_F = merge(GUARD, torso=92, armF=("ik", (-0.02, -0.24), 1), fistF=-40)
SHOT_F = merge(GUARD, torso=76, hip=(0.07, -0.08), armF=("ik", (0.62, 0.06), -1), fistF=90,
               armB=("ik", (0.0, -0.2), 1), fistB=-60, head=86, legF=("ik", (0.32, 0.1), 1))
ANIMS["skill11"] = anim([
    (0.0, GUARD, "ease"),
    (0.08, PULL_F, "easeOut"),
    (0.14, SHOT_F, "linear"),
    (0.26, SHOT_F, "ease"),
    (0.36, GUARD, "linear"),
], slots={"glowF": show((0.1, 0.3))}, scale={"glowF": [
    {"time": 0.1, "x": 0.5, "y": 0.5, "curve": "easeOut"}, {"time": 0.16, "x": 1.5, "y": 1.5, "curve": "ease"},
    {"time": 0.3, "x": 0.8, "y": 0.8}]}, events=[{"time": 0.14, "name": "shoot"}])

PULL_B = merge(GUARD, torso=94, armB=("ik", (-0.04, -0.22), 1), fistB=-40)
SHOT_B = merge(GUARD, torso=70, hip=(0.09, -0.08), armB=("ik", (0.62, 0.04), -1), fistB=90,
               armF=("ik", (0.02, -0.22), 1), fistF=-60, head=84, footB=-22, legB=("ik", (-0.2, 0.16), 1))
ANIMS["skill12"] = anim([
    (0.0, GUARD, "ease"),
    (0.08, PULL_B, "easeOut"),
    (0.14, SHOT_B, "linear"),
    (0.26, SHOT_B, "ease"),
    (0.36, GUARD, "linear"),
], slots={"glowB": show((0.1, 0.3))}, scale={"glowB": [
    {"time": 0.1, "x": 0.5, "y": 0.5, "curve": "easeOut"}, {"time": 0.16, "x": 1.5, "y": 1.5, "curve": "ease"},
    {"time": 0.3, "x": 0.8, "y": 0.8}]}, events=[{"time": 0.14, "name": "shoot"}])

# Skill 2: cupped hands drawn back to the hip, charging, then thrust forward together.
CUP = merge(WIDE_LEGS, hip=(-0.02, -0.12), torso=98, head=86, armF=("ikw", (-0.2, 1.0), 1), fistF=-150,
            armB=("ikw", (-0.15, 1.05), 1), fistB=-150, legF=("ik", (0.36, 0.1), 1), legB=("ik", (-0.3, 0.1), 1))
PUSH = merge(WIDE_LEGS, hip=(0.1, -0.1), torso=72, head=84, armF=("ik", (0.62, 0.02), -1), fistF=90,
             armB=("ik", (0.6, 0.06), -1), fistB=90, legF=("ik", (0.42, 0.1), 1), legB=("ik", (-0.24, 0.1), 1))
ANIMS["skill2Begin"] = anim([
    (0.0, GUARD, "ease"),
    (0.3, CUP, "linear"),
], slots={"glowF": show((0.2, None))}, scale={"glowF": [{"time": 0.2, "x": 0.3, "y": 0.3},
                                                         {"time": 0.3, "x": 0.9, "y": 0.9}]})
ANIMS["skill2Buff"] = anim([
    (0.0, CUP, "linear"),
    (0.125, jitter(CUP, dx=0.008, dt=-1), "linear"),
    (0.25, jitter(CUP, dx=-0.008, dt=1), "linear"),
    (0.375, jitter(CUP, dx=0.006, dt=-1), "linear"),
    (0.5, CUP, "linear"),
], slots={"aura": aura_on(0.5, "#ffffff70", "#ffffffd0"), "glowF": show((0, None)), "glowB": show((0, None))},
    scale={"aura": pulse(0.5, 0.95, 1.05), "glowF": pulse(0.5, 0.9, 1.4, period=0.25),
           "glowB": pulse(0.5, 0.7, 1.1, period=0.25)}, flutter=(12, 0.25))
ANIMS["skill2Launch"] = anim([
    (0.0, CUP, "easeOut"),
    (0.08, PUSH, "linear"),
    (0.4, jitter(PUSH, dx=-0.02), "ease"),
    (0.5, jitter(PUSH, dx=-0.02), "linear"),
], slots={"glowF": show((0, 0.45)), "glowB": show((0, 0.45))},
    scale={"glowF": [{"time": 0, "x": 1.0, "y": 1.0, "curve": "easeOut"}, {"time": 0.08, "x": 2.2, "y": 2.2},
                     {"time": 0.45, "x": 1.0, "y": 1.0}],
           "glowB": [{"time": 0, "x": 0.8, "y": 0.8, "curve": "easeOut"}, {"time": 0.08, "x": 1.6, "y": 1.6},
                     {"time": 0.45, "x": 0.8, "y": 0.8}]}, events=[{"time": 0.08, "name": "shoot"}])

# Skill 3: both arms raised, a great orb gathering overhead, then hurled forward.
RAISE = merge(WIDE_LEGS, hip=(0.0, -0.1), torso=94, head=106, armF=("ik", (0.07, 0.55), -1), fistF=90,
              armB=("ik", (0.05, 0.55), -1), fistB=90)
HURL = merge(WIDE_LEGS, hip=(0.12, -0.12), torso=62, head=74, armF=("ik", (0.56, 0.12), -1), fistF=10,
             armB=("ik", (0.56, 0.16), -1), fistB=10, legF=("ik", (0.44, 0.1), 1), legB=("ik", (-0.22, 0.1), 1))
ANIMS["skill3Begin"] = anim([
    (0.0, GUARD, "ease"),
    (0.3, RAISE, "linear"),
], slots={"orb": show((0.15, None))}, scale={"orb": [{"time": 0.15, "x": 0.2, "y": 0.2},
                                                      {"time": 0.3, "x": 0.6, "y": 0.6}]})
ANIMS["skill3Buff"] = anim([
    (0.0, RAISE, "linear"),
    (0.15, jitter(RAISE, dx=0.008, dt=-1), "linear"),
    (0.3, jitter(RAISE, dx=-0.008, dt=1), "linear"),
    (0.45, jitter(RAISE, dx=0.006, dt=-1), "linear"),
    (0.6, RAISE, "linear"),
], slots={"aura": aura_on(0.6, "#ffffff80", "#ffffffe0"), "orb": show((0, None))},
    scale={"aura": pulse(0.6, 1.0, 1.12), "orb": pulse(0.6, 0.85, 1.15, period=0.3)}, flutter=(14, 0.3))
ANIMS["skill3Launch"] = anim([
    (0.0, RAISE, "easeIn"),
    (0.12, HURL, "linear"),
    (0.5, jitter(HURL, dx=-0.02), "ease"),
    (0.6, jitter(HURL, dx=-0.02), "linear"),
], slots={"orb": show((0, 0.1))}, scale={"orb": [{"time": 0, "x": 1.0, "y": 1.0}]},
    events=[{"time": 0.12, "name": "shoot"}])

# Victory: standing tall, a fist pumped high, the other on the hip.
WIN = merge(hip=(0.0, -0.01), legF=("ik", (0.13, 0.1), 1), legB=("ik", (-0.13, 0.1), 1), torso=91, head=100,
            armF=("ik", (0.17, 0.53), -1), fistF=90, armB=("ikw", (-0.14, 1.02), 1), fistB=-150)
WIN_DOWN = merge(WIN, hip=(0.0, -0.04), armF=("ik", (0.24, 0.4), -1), fistF=80, head=96)
ANIMS["win"] = anim([
    (0.0, WIN, "ease"),
    (0.6, WIN_DOWN, "ease"),
    (1.2, WIN, "ease"),
], flutter=(10, 0.6))

REQUIRED = ["attack1", "attack2", "attack3", "attack4", "attack5", "buff", "transformer", "dead", "defense",
            "hit1", "hit2", "hit3", "hit4", "idle", "idleOnGround", "moveBack", "moveForward", "fall",
            "skill11", "skill12", "skill2Begin", "skill2Buff", "skill2Launch", "skill3Begin", "skill3Buff",
            "skill3Launch", "win"]


def r4(v):
    return round(v, 4) + 0.0


def build_animation(a):
    keys = a["keys"]
    per_key = [(t, deltas(p), p, c) for t, p, c in keys]
    bones = {}
    for name, parent, _, _, _ in BONES:
        if name == "aura":
            continue
        vals = [d[name] for _, d, _, _ in per_key]
        # Keep each key within half a turn of the one before, so nothing spins the long way.
        for i in range(1, len(vals)):
            while vals[i] - vals[i - 1] > 180:
                vals[i] -= 360
            while vals[i] - vals[i - 1] < -180:
                vals[i] += 360
        tl = {}
        if any(abs(v) > 1e-3 for v in vals) and name not in ("bandTail",):
            tl["rotate"] = [{"time": r4(t), "value": r4(v), "curve": c} for (t, _, _, c), v in zip(per_key, vals)]
            tl["rotate"][-1].pop("curve")
        if name == "bandTail":
            tl["rotate"] = flutter_keys(a, per_key, vals)
        if name in ("hip",):
            tr = [hip_offset(p) for _, _, p, _ in per_key]
            if any(abs(x) + abs(y) > 1e-4 for x, y in tr):
                tl["translate"] = [{"time": r4(t), "x": r4(x), "y": r4(y), "curve": c}
                                   for (t, _, _, c), (x, y) in zip(per_key, tr)]
                tl["translate"][-1].pop("curve")
        if tl:
            bones[name] = tl
    for bone, keys_ in a["scale"].items():
        bones.setdefault(bone, {})["scale"] = keys_
    out = {"duration": r4(a["duration"]), "bones": bones}
    if a["slots"]:
        out["slots"] = a["slots"]
    if a["events"]:
        out["events"] = a["events"]
    return out


def flutter_keys(a, per_key, vals):
    """The headband tail waves on top of its pose; in a looping animation the wave repeats."""
    amp, period = a["flutter"] if a["flutter"] else (6, a["duration"] / 2)
    dur = a["duration"]
    n = max(2, int(round(dur / (period / 2))))
    if n % 2:
        n += 1

    def base(t):
        for i in range(len(per_key) - 1):
            t0, t1 = per_key[i][0], per_key[i + 1][0]
            if t0 <= t <= t1:
                u = (t - t0) / (t1 - t0) if t1 > t0 else 1
                return vals[i] + (vals[i + 1] - vals[i]) * u
        return vals[-1] if t > per_key[0][0] else vals[0]

    keys = [{"time": r4(dur * i / n), "value": r4(base(dur * i / n) + (amp if i % 2 else -amp) * 0.5),
             "curve": "ease"} for i in range(n + 1)]
    keys[-1].pop("curve")
    return keys


def build():
    bones = []
    for name, parent, _, _, length in BONES:
        (x, y), r = setup_local(name)
        b = {"name": name}
        if parent:
            b["parent"] = parent
        b.update({"x": r4(x), "y": r4(y), "rotation": r4(r)})
        if length:
            b["length"] = length
        bones.append(b)
    # Glow bones: children of the fists so their scale pulses about the hand.
    for side in "FB":
        fist = "fist" + side
        w = add(POS[fist], rot((0.045, 0), ANGLE[fist]))
        l = to_local(fist, w)
        bones.append({"name": "glow" + side, "parent": fist, "x": r4(l[0]), "y": r4(l[1]), "rotation": 0})
        POS["glow" + side], ANGLE["glow" + side] = w, ANGLE[fist]
    shapes = default_shapes()
    # Glow shapes live on the glow bones.
    shapes["glowF"] = [circle("glowF", POS["glowF"], 0.2, "$glowHalo", outline=None),
                       circle("glowF", POS["glowF"], 0.12, "$glow", outline=None)]
    shapes["glowB"] = [circle("glowB", POS["glowB"], 0.2, "$glowHalo", outline=None),
                       circle("glowB", POS["glowB"], 0.12, "$glow", outline=None)]
    order = list(SLOTS)
    for name, bone, after in look_parts.SLOTS:
        at = next(i for i, s in enumerate(order) if s[0] == after)
        order.insert(at + 1, (name, bone, "#ffffff", True))
    slots = []
    for name, bone, color, visible in order:
        if name.startswith("glow"):
            bone = name
        s = {"name": name, "bone": bone}
        if color != "#ffffff":
            s["color"] = color
        if not visible:
            s["visible"] = False
        slots.append(s)
    skins = {"default": {"palette": dict(PALETTE, **look_parts.PALETTE), "shapes": round_all(shapes)}}
    for k, v in SKINS.items():
        skins[k] = dict(v)
    skins["armored"]["shapes"] = round_all(armored_shapes())
    for k, v in look_parts.skins(sys.modules[__name__]).items():
        skins[k] = round_all(v)
    anims = {name: build_animation(ANIMS[name]) for name in REQUIRED}
    return {"name": "fighter", "defaultMix": 0.06, "bones": bones, "slots": slots, "skins": skins,
            "animations": anims}


def round_all(o):
    if isinstance(o, float):
        return r4(o)
    if isinstance(o, list):
        return [round_all(x) for x in o]
    if isinstance(o, dict):
        return {k: round_all(v) for k, v in o.items()}
    return o


def dump(o, indent=0):
    pad = "  " * indent
    if isinstance(o, dict):
        if all(not isinstance(v, (dict, list)) or (isinstance(v, list) and all(not isinstance(x, (dict, list))
                                                                                for x in v)) for v in o.values()) \
                and len(json.dumps(o)) < 160:
            return json.dumps(o, separators=(", ", ": "))
        items = [f'{pad}  {json.dumps(k)}: {dump(v, indent + 1)}' for k, v in o.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(o, list):
        if all(not isinstance(x, (dict, list)) for x in o) or len(json.dumps(o)) < 100:
            return json.dumps(o, separators=(", ", ": "))
        items = [f'{pad}  {dump(v, indent + 1)}' for v in o]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(o)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "skeletons", "fighter.json")
    with open(out, "w") as f:
        f.write(dump(build()) + "\n")
    print("wrote", os.path.normpath(out))
