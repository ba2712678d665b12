"""How far the skill objects that do not fly reach, and the look that shows that reach.

An object that stays where it is spawned, or grows there, meets the opponent only inside its
collider, so its collider and its particles are laid out together here:

- a stream stays at its anchor, turned along the aim: a box from the anchor out to the far side
  of the arena, drawn as particles laid along the same line;
- the growing wave (scaled 24.5 times in 0.15 s) carries a small box set ahead of it, so the
  grown box reaches from the anchor across the arena; its particles rush out along the same box;
- hero 29's burst rides on the fighter without a direction: a circle around the fighter, drawn
  as rings that spread to its edge.

The streams and waves stay for a short lifetime only: long enough for the object to be seen and
for the hero's series to start, with the hit area shown all the while.
"""

# Far enough to cross the arena between two fighters at its sides.
REACH = 22.0


def stream(width, life, shape="circle"):
    """A box REACH long and `width` wide starting at the anchor, and particles along it (sparks are
    thin streaks, so they spread wider to fill the same band)."""
    spread = 0.4 if shape == "spark" else 0.2
    row = {
        "box": [REACH, width], "offset": [REACH / 2, 0], "lifeTime": life,
        "look": {
            "shape": shape, "burst": 60, "rate": 420, "maxParticles": 220,
            "lifetime": [0.16, 0.3], "speed": [1, 3], "direction": 0, "spread": 0,
            "emitLength": REACH - 1, "emitRadius": round(width * spread, 2),
            "size": [round(width * 0.75, 2), round(width * 1.05, 2)], "sizeEnd": 0.45,
        },
    }
    if shape == "spark":
        row["look"]["thickness"] = 0.2
    return row


# A box 0.9 by 0.24 reaching from the object ahead: grown, it spans 0 to 22 ahead of the anchor and
# 5.9 across, and it grows out from the anchor, so an opponent close by is met too. Its particles
# leave the anchor's side of the box and slow down along it, so the drawn wave grows out with it.
WAVE = {
    "box": [0.9, 0.24], "offset": [0.45, 0], "lifeTime": 1.2,
    "look": {
        "shape": "circle", "burst": 80, "rate": 150, "maxParticles": 260,
        "lifetime": [0.5, 0.8], "speed": [0, 175], "drag": 10, "direction": 0, "spread": 0,
        "offset": [3.0, 0], "emitRadius": 2.4, "size": [1.0, 1.6], "sizeEnd": 2.2,
    },
}

# Around the fighter, out past the distance the fighters start apart.
BURST_RADIUS = 16.0
BURST = {
    "radius": BURST_RADIUS, "lifeTime": 1.0,
    "look": {
        "shape": "ring", "burst": 2, "rate": 5, "maxParticles": 12, "worldSpace": False,
        "lifetime": [0.3, 0.3], "speed": [0, 0], "emitRadius": 0, "thickness": 0.3,
        "size": [2, 2], "sizeEnd": BURST_RADIUS,
    },
}

ROWS = {
    5: {"skills": {"skill3Pbs": WAVE}},
    6: {"skills": {"skill2Pbs": stream(1.4, 1.0), "skill3Pbs": stream(3.0, 1.4)}},
    10: {"skills": {"skill3Pbs": WAVE}},
    14: {"skills": {"skill2Pbs": stream(1.2, 1.0, "spark")}},
    22: {"skills": {"skill3Pbs": stream(3.6, 1.4)}},
    27: {"skills": {"skill3Pbs": WAVE}},
    29: {"skills": {"skill2Pbs": BURST}},
    30: {"skills": {"skill2Pbs": stream(1.4, 1.0), "skill3Pbs": stream(2.2, 1.0)}},
    31: {"skills": {"skill2Pbs": stream(1.6, 1.0)}},
    46: {"skills": {"skill3Pbs": WAVE}},
    62: {"skills": {"skill3Pbs": WAVE}},
}
