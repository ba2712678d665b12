"""The roster's shared rows: animation and skill-object classes, extra effects, anchors, sounds.

Laid over the assets of the scripted heroes (and heroes 16 and 46, and the heroes that reuse a
scripted body, bodies.py) before the groups that give their bodies (shots.py, melee.py), which may
change any value here.
"""

# The 21 scripted heroes carry the animation class of their number.
ANIMATED = [0, 5, 6, 10, 14, 19, 20, 22, 25, 26, 27, 28, 29, 30, 31, 32, 33, 37, 42, 62, 80]

# Skill-object classes by slot. Where the body takes what its template carries, the class is
# chosen so the object ends as the body expects: a series that completes the object goes with a
# class that stops at contact; a series that leaves it to its lifetime with one that keeps it.
SKILLS = {
    0: ("Skill2V3_Hero00", "Skill3V3_Hero00"),
    5: ("Skill2V3_Hero22", "Skill3V3_Hero46"),
    6: ("Skill2V3_Hero06", "Skill3V3_Hero06"),
    10: ("Skill2V3_Hero22", "Skill3V3_Hero46"),
    14: ("Skill2V3_Hero14", "Skill3V3_Hero14"),
    16: (None, "Skill3V3_Hero16"),
    19: ("Skill2V3_Hero26", "Skill3V3_Hero06"),
    20: ("Skill2V3_Hero26", "Skill3V3_Hero06"),
    22: ("Skill2V3_Hero22", "Skill3V3_Hero22"),
    25: ("Skill2V3_Hero25", None),
    26: ("Skill2V3_Hero26", None),
    27: (None, "Skill3V3_Hero46"),
    28: (None, "Skill3V3_Hero28"),
    29: ("Skill2V3_Hero29", None),
    30: ("Skill2V3_Hero30", "Skill3V3_Hero30"),
    31: ("Skill2V3_Hero31", "Skill3V3_Hero31"),
    32: (None, "Skill3V3_Hero32"),
    33: ("Skill2V3_Hero33", "Skill3V3_Hero33"),
    42: (None, "Skill3V3_Hero42"),
    46: (None, "Skill3V3_Hero46"),
    62: (None, "Skill3V3_Hero46"),
    80: (None, "Skill3V3_Hero06"),
}

# Skill objects that stay where they are put, or grow there: they sit just ahead of the fighter.
STAYING = {"Skill2V3_Hero06", "Skill3V3_Hero06", "Skill2V3_Hero14", "Skill3V3_Hero16", "Skill3V3_Hero22",
           "Skill2V3_Hero29", "Skill2V3_Hero30", "Skill3V3_Hero30", "Skill2V3_Hero31", "Skill3V3_Hero32",
           "Skill3V3_Hero33", "Skill3V3_Hero28"}
GROWING = {"Skill3V3_Hero46"}

# The hidden effect before a launch; hero 62's effect at its skill-2 launch.
HIDDEN = {19, 20, 26, 28, 29, 33, 37, 80}
HIDDEN_LOOK = {"preset": "Explosion", "at": [0.6, 1.6]}
FINAL_LOOK = {"preset": "ChargeGlow", "at": [0.8, 1.45]}

# Effects the bodies keep on the fighter and move themselves (never pooled), and the pooled
# hit-effect templates beside the two standard ones.
ON_FIGHTER = {
    19: {"effHitSkill3_Attack": {"preset": "HitSparks"}},
    20: {"effHitSkill3_Attack": {"preset": "HitSparks"}},
    80: {"effHitSkill3_Attack": {"preset": "HitSparks"}},
    27: {"effHitSkill2_Final": {"preset": "Explosion"}},
    33: {"effHitSkill3_Attack": {"preset": "HitSparks"}},
    37: {"effHitSkill2_Final": {"preset": "Explosion"}, "effHitSkill3_Final": {"preset": "Explosion"}},
    30: {"effSkill3Final": {"preset": "ChargeGlow", "at": [2.4, 1.5]}},
}
TEMPLATES = {
    30: {"hitSkill3V3_Final": {"preset": "Explosion"}},
    32: {"effHitSkill3_Final": {"preset": "Explosion"}},
}
LIVE = {25: ["effHitSkill3"], 26: ["effHitSkill3"], 29: ["effHitSkill3"], 30: ["effHitSkill3"],
        32: ["effHitSkill3"], 27: ["effHitSkill2"], 37: ["effHitSkill2"]}
# Hero 30's beam rises between two points ahead of it.
ANCHORS = {30: {"skill3FinalTrans1": [1.6, 2.6], "skill3FinalTrans2": [1.6, 0.6]}}

# Every scripted bank holds the entries any body reads: up to three hit-skill-3 sounds and two
# skill-3 sounds.
SOUNDS = {
    "skill3Sounds": ["skill_charge", "projectile_fire"],
    "hitSkill3Sounds": ["explosion", "hit_skill", "explosion"],
}


def skill(cls):
    row = {"class": cls}
    if cls in STAYING:
        row["speed"] = 0
    if cls in GROWING:
        row.update({"speed": 0, "radius": 0.4})
    return row


def row(hid):
    r = {}
    if hid in ANIMATED:
        r["anim"] = f"Hero{hid:02d}_AnimV3"
        r["sounds"] = dict(SOUNDS)
    s2, s3 = SKILLS.get(hid, (None, None))
    skills = {}
    if s2:
        skills["skill2Pbs"] = skill(s2)
    if s3:
        skills["skill3Pbs"] = skill(s3)
    if skills:
        r["skills"] = skills
    extras = {}
    effects = dict(ON_FIGHTER.get(hid, {}))
    if hid in HIDDEN:
        effects["effSkill3_Hidden"] = dict(HIDDEN_LOOK)
    if hid == 62:
        effects["effSkill2_Final"] = dict(FINAL_LOOK)
    if effects:
        extras["effects"] = effects
    if hid in TEMPLATES:
        extras["templates"] = TEMPLATES[hid]
    if hid in LIVE:
        extras["live"] = LIVE[hid]
    if hid in ANCHORS:
        extras["anchors"] = ANCHORS[hid]
    if extras:
        r["extras"] = extras
    return r


ROWS = {hid: row(hid) for hid in sorted(set(ANIMATED) | set(SKILLS))}
