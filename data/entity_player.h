#pragma once
// The saved player record. Its unlock list holds the unlock table's own rows.
#include <memory>
#include <string>
#include <vector>

#include "data/entity_unlock.h"

class EntityPlayer {
public:
    static constexpr int kStoryLevels = 360;
    static constexpr int kTournamentSlots = 16;
    static constexpr int kSpinMilestones = 4;

    std::string name = "player";
    int id = 0;
    int coins = 0;  // never below 0
    int gems = 0;   // never below 0
    std::vector<std::shared_ptr<EntityUnlock>> unlocks;  // index = hero id
    std::vector<bool> heroLocks;   // "unlockState"
    std::vector<int> heroProgress; // "unlockProgress"
    int storyHero = 0;
    std::vector<int> storyLevels;  // best stars per level, chapter * 9 + level
    int currentStoryLvl = 0;       // frontier level 0 to 8
    int currentStoryState = 0;     // frontier chapter 0 to 3
    int tournamentHero = 0;
    bool inTournament = false;
    std::vector<int> tournamentHeroIds = std::vector<int>(kTournamentSlots, 0);
    std::vector<int> tournamentHeroResults = std::vector<int>(kTournamentSlots, 0);
    int tournamentState = 0;      // TournamentState
    int tournamentDifficult = 1;  // LevelOfDifficult
    int tournamentPrize = -1;     // LevelOfDifficult of a won final whose prize waits for its claim; -1 none
    bool tournamentPrizeX3 = false;  // that prize was tripled by a video
    int heroId = 0;
    int enemyId = -1;
    int nLogin = 0;
    int nStory = 0;
    int nVersus = 0;
    int nEasyVersus = 0;
    int nNormalVersus = 0;
    int nHardVersus = 0;
    int nExtremeVersus = 0;
    int nWinVersus = 0;
    int nTournament = 0;
    int nTournamentComplete = 0;
    int nWinEasyTournament = 0;
    int nWinNormalTournament = 0;
    int nWinHardTournanment = 0;
    int nWinExtremeTournament = 0;
    int nWinTournament = 0;
    int nSpin = 0;
    std::vector<bool> spinClaimProgress = std::vector<bool>(kSpinMilestones, false);

    EntityPlayer();

    // Each unlock row's progress / status, by list index.
    std::vector<int> GetProgress() const;
    std::vector<bool> GetStatus() const;
    // Copies status and progress into the unlock rows and sets each row's list order.
    void SetUnlockInfo(const std::vector<bool>& status, const std::vector<int>& progress);
    static std::vector<int> GetDefaultLvlResults();
};
