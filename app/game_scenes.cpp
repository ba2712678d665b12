// Placeholder until the game scenes land.
