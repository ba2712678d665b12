"""The rush, teleport and cinematic heroes' rows: 25, 26, 27, 28, 29, 30, 33 and 37.

Each row names the hero's body class; the heroes of bodies.py reuse these rows.
"""

BODIES = [25, 26, 27, 28, 29, 30, 33, 37]

ROWS = {hid: {"body": f"Hero{hid:02d}_CoreV3"} for hid in BODIES}
