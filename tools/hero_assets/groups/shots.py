"""The shot and flurry heroes' rows: 0, 5, 6, 10, 14, 22, 19, 20, 80, 42, 62, 31 and 32.

Each row names the hero's body class once it exists, e.g. {5: {"body": "Hero05_CoreV3"}}; until
then the hero keeps the base body.
"""

BODIES = [0, 5, 6, 10, 14, 19, 20, 22, 31, 32, 42, 62, 80]

ROWS = {hid: {"body": f"Hero{hid:02d}_CoreV3"} for hid in BODIES}
