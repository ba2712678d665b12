"""How far the skill objects that do not fly reach, and the look that shows that reach.

An object that stays where it is spawned, or grows there, meets the opponent only inside its
collider, so its collider and its particles are laid out together here:

- a stream stays at its anchor, turned along the aim: a box from just behind the anchor out
  across the arena, drawn as particles laid along the same line;
- the growing wave (scaled 24.5 times in 0.15 s) carries a small box set ahead of it, so the
  grown box reaches from the anchor across the arena; its particles rush out along the same box;
- hero 29's burst rides on the fighter without a direction: a circle around the fighter, drawn
  as rings that spread to its edge;
- the objects put out after a blow or a flurry has knocked the opponent away (the orb of heroes
  20 and 80, the blast of heroes 32 and 33) are streams too, reaching the opponent where the
  knock-back leaves it, or where it stayed when it blocked or bounced back off a wall.

The streams and waves stay for a short lifetime only: long enough for the object to be seen and
for the hero's series to start, with the hit area shown all the while.
"""

# Far enough to cross the arena between two fighters far apart (the walls stand some 72 units
# apart, and a fighter knocked toward one turns back some 6 units off it), and a little back past
# the anchor, for an opponent right on the fighter.
REACH = 56.0
BACK = 2.0
# The look's particles were first laid out for a stream of this length; longer ones get more.
BASE_LENGTH = 22.0


def stream(width, life, shape="circle", reach=REACH, back=BACK):
    """A box `width` wide from `back` behind the anchor to `reach` ahead of it, and particles along
    it (sparks are thin streaks, so they spread wider to fill the same band)."""
    spread = 0.4 if shape == "spark" else 0.2
    length = reach + back
    density = length / BASE_LENGTH  # the same particles to a unit of length at any length
    row = {
        "box": [length, width], "offset": [(reach - back) / 2, 0], "lifeTime": life,
        "look": {
            "shape": shape, "burst": round(60 * density), "rate": round(420 * density),
            "maxParticles": round(220 * density),
            "lifetime": [0.16, 0.3], "speed": [1, 3], "direction": 0, "spread": 0,
            "emitLength": length - 1, "emitRadius": round(width * spread, 2),
            "size": [round(width * 0.75, 2), round(width * 1.05, 2)], "sizeEnd": 0.45,
        },
    }
    if back:
        row["look"]["offset"] = [-back, 0]
    if shape == "spark":
        row["look"]["thickness"] = 0.2
    return row


# A small box reaching from just behind the object ahead: grown 24.5 times, it spans BACK behind
# the anchor to REACH ahead of it and 5.9 across, and it grows out from the anchor, so an opponent
# close by is met too. Its particles leave the anchor's side of the box and slow down along it, so
# the drawn wave grows out with it: a particle slowed by the drag goes speed / drag, and the
# fastest are sent a quarter past REACH so that enough of them get there.
GROWN = 24.5
WAVE_DRAG = 8
WAVE_DENSITY = (REACH + BACK) / BASE_LENGTH
WAVE = {
    "box": [round((REACH + BACK) / GROWN, 4), 0.24], "offset": [round((REACH - BACK) / 2 / GROWN, 4), 0],
    "lifeTime": 1.2,
    "look": {
        "shape": "circle", "burst": round(80 * WAVE_DENSITY), "rate": round(150 * WAVE_DENSITY),
        "maxParticles": round(260 * WAVE_DENSITY),
        "lifetime": [0.5, 0.8], "speed": [0, round(175 * 1.25 * REACH / BASE_LENGTH * WAVE_DRAG / 10)], "drag": WAVE_DRAG,
        "direction": 0,
        "spread": 0, "offset": [3.0, 0], "emitRadius": 2.4, "size": [1.0, 1.6], "sizeEnd": 2.2,
    },
}

# Around the fighter, out as far as the streams reach.
BURST_RADIUS = REACH
BURST = {
    "radius": BURST_RADIUS, "lifeTime": 1.0,
    "look": {
        "shape": "ring", "burst": 2, "rate": 5, "maxParticles": 12, "worldSpace": False,
        "lifetime": [0.3, 0.3], "speed": [0, 0], "emitRadius": 0, "thickness": 0.3,
        "size": [2, 2], "sizeEnd": BURST_RADIUS,
    },
}

# Hero 32's blow knocks the opponent up to 23.5 x 1.2 = 28.2 units on from 2.5 units away, and the
# blast comes while it still slides; heroes 20 and 33 knock it some 3 units on from 1.5 away.
KNOCKED_FAR = stream(3.0, 1.2)
KNOCKED_NEAR = stream(2.4, 1.4, reach=10.0)

ROWS = {
    5: {"skills": {"skill3Pbs": WAVE}},
    6: {"skills": {"skill2Pbs": stream(1.4, 1.0), "skill3Pbs": stream(3.0, 1.4)}},
    10: {"skills": {"skill3Pbs": WAVE}},
    14: {"skills": {"skill2Pbs": stream(1.2, 1.0, "spark")}},
    22: {"skills": {"skill3Pbs": stream(3.6, 1.4)}},
    27: {"skills": {"skill3Pbs": WAVE}},
    29: {"skills": {"skill2Pbs": BURST}},
    20: {"skills": {"skill3Pbs": KNOCKED_NEAR}},
    # Hero 30's beam leaves from ahead of the fighter, which stands beside the opponent: it reaches
    # farther back, past the fighter.
    30: {"skills": {"skill2Pbs": stream(1.4, 1.0), "skill3Pbs": stream(2.2, 1.0, back=4.0)}},
    31: {"skills": {"skill2Pbs": stream(1.6, 1.0)}},
    32: {"skills": {"skill3Pbs": KNOCKED_FAR}},
    33: {"skills": {"skill3Pbs": KNOCKED_NEAR}},
    46: {"skills": {"skill3Pbs": WAVE}},
    62: {"skills": {"skill3Pbs": WAVE}},
    80: {"skills": {"skill3Pbs": KNOCKED_NEAR}},
}
