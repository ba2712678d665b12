"""The rush, teleport and cinematic heroes' rows: 25, 26, 27, 28, 29, 30, 33 and 37.

Each row names the hero's body class once it exists, e.g. {25: {"body": "Hero25_CoreV3"}}; until
then the hero keeps the base body.
"""

ROWS = {}
