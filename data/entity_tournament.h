#pragma once
// A sixteen-hero knockout bracket. Slot 0 is the player's hero. In the current round, battle k
// pairs heroPoss[2k] (the first) with heroPoss[2k + 1]; a result is 1 when the first wins.
#include <string>
#include <vector>

#include "data/game_enums.h"

class EntityTournament {
public:
    static constexpr int kSlots = 16;

    std::vector<int> heroIds;  // hero id per slot
    LevelOfDifficult difficult = LevelOfDifficult::Easy;
    TournamentState currentState = TournamentState::Knockout;  // round to be played next
    std::vector<int> heroResults = std::vector<int>(kSlots, 0);  // wins per slot
    std::vector<int> heroPoss;  // slots still in play, in bracket order
    std::vector<int> knockoutRs;
    std::vector<int> quarterFinalRs;
    std::vector<int> semiFinalRs;
    int finalRs = -1;
    bool end = false;

    EntityTournament();
    explicit EntityTournament(std::vector<int> heroIds);
    EntityTournament(std::vector<int> heroIds, LevelOfDifficult difficult);
    // The restore form: copies of the saved ids and wins; call LoadTournamentData to rebuild.
    EntityTournament(const std::vector<int>& heroIds, LevelOfDifficult difficult, TournamentState state,
                     const std::vector<int>& results);

    // Rebuilds heroPoss and the finished rounds' results from the wins per slot.
    void LoadTournamentData();
    // Applies one round: one result per battle of the current round.
    void UpdateBattleResults(const std::vector<int>& rs);
    void SaveTournamentData();
    void SaveStartTournamentData();

    // [player's hero, current opponent]
    std::vector<int> GetCurrentBattleOfPlayer() const;
    int GetPlayerId() const;
    int GetEnemyId() const;

    static std::string ArrayToString(const std::vector<int>& array);

private:
    int HeroAtPosition(std::size_t pos) const;
};
