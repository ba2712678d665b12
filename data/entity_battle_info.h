#pragma once
// The hand-over record between the menu and the battle.
#include <string>

#include "data/game_enums.h"

class EntityBattleInfo {
public:
    GameMode mode = GameMode::Versus;
    int playerId = 0;
    int enemyId = 0;     // not used in Story, where the level's boss fights
    int storyState = 0;  // chapter 0 to 3
    int storyLevel = 0;  // level 0 to 8
    LevelOfDifficult difficult = LevelOfDifficult::Easy;
    BattleResult result = BattleResult::Win;
    bool updated = false;
    int battleStars = 0;
    bool trial = false;  // the player's hero is today's trial hero

    EntityBattleInfo() = default;
    EntityBattleInfo(GameMode mode, int playerHero, int enemyHero, LevelOfDifficult difficult)
        : mode(mode), playerId(playerHero), enemyId(enemyHero), difficult(difficult) {}
    EntityBattleInfo(GameMode mode, int playerHero, int storyState, int storyLevel, LevelOfDifficult difficult)
        : mode(mode), playerId(playerHero), enemyId(0), storyState(storyState), storyLevel(storyLevel),
          difficult(difficult) {}

    std::string ToString() const {
        return "player: " + std::to_string(playerId) + " - enemy: " + std::to_string(enemyId);
    }
};
