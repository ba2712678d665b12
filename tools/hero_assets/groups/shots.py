"""The shot and flurry heroes' rows: 0, 5, 6, 10, 14, 22, 19, 20, 80, 42, 62, 31 and 32.

Each row names the hero's body class; the heroes of bodies.py reuse these rows.
"""

BODIES = [0, 5, 6, 10, 14, 19, 20, 22, 31, 32, 42, 62, 80]

ROWS = {hid: {"body": f"Hero{hid:02d}_CoreV3"} for hid in BODIES}
