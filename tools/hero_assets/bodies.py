"""The scripted body each of the other heroes reuses: {hero id: id of the hero whose body it takes}.

A hero in this table carries that hero's rows of every group (body, animation and skill-object
classes, extra effects, anchors, sounds, reach), then its own rows, which win: heroes 16 and 46
keep their own ultimate objects, on a body that spawns an asset-chosen object of the same kind
(16's stream that hits on its own on hero 22's, 46's growing wave on hero 5's). The hero keeps
its name, stats and look, and the reused skill objects take its colours.

Hero 80's body is left out (its charged skill is the base body's), and so is the beam form, whose
heroes are chosen by their charged skill.
"""

REUSED = {
    2: 0, 3: 6, 4: 14, 7: 19, 8: 25, 11: 42, 12: 5, 15: 10,
    16: 22, 18: 20, 21: 22, 24: 26, 35: 27, 36: 28, 38: 29, 40: 30,
    41: 31, 44: 32, 45: 33, 46: 5, 48: 37, 49: 62, 50: 0, 51: 6,
    52: 14, 54: 19, 55: 25, 56: 42, 57: 5, 58: 10, 59: 20, 60: 22,
    63: 26, 64: 27, 65: 28, 66: 29, 67: 30, 68: 31, 69: 32, 70: 33,
    71: 37, 72: 62, 74: 0, 75: 6, 76: 14, 77: 19, 78: 25, 79: 42,
}


def source(hid):
    """The hero whose rows shape this hero's skills: the one it reuses a body of, or itself."""
    return REUSED.get(hid, hid)
