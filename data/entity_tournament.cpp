/*
 * Plays and rebuilds a bracket held as a shrinking list of slots. Each round erases the losers
 * from heroPoss, which leaves the winners side by side as the next round's pairs.
 * UpdateBattleResults plays a round forward, counts the wins per slot and saves wins and state.
 * heroPoss itself is not saved, so a restored object past the first round needs LoadTournamentData
 * before its opponents are read or another round is applied.
 */
#include "data/entity_tournament.h"

#include <algorithm>

#include "data/db.h"
#include "engine/core/log.h"
#include "engine/store/pref_store.h"

namespace {
// Position i starts out holding slot i, so the order of the hero ids decides the first pairs.
std::vector<int> Positions() {
    std::vector<int> p(EntityTournament::kSlots);
    for (int i = 0; i < EntityTournament::kSlots; ++i) p[static_cast<std::size_t>(i)] = i;
    return p;
}
}  // namespace

EntityTournament::EntityTournament() : heroPoss(Positions()) {}

EntityTournament::EntityTournament(std::vector<int> ids) : heroIds(std::move(ids)), heroPoss(Positions()) {}

EntityTournament::EntityTournament(std::vector<int> ids, LevelOfDifficult d)
    : heroIds(std::move(ids)), difficult(d), heroPoss(Positions()) {}

EntityTournament::EntityTournament(const std::vector<int>& ids, LevelOfDifficult d, TournamentState state,
                                   const std::vector<int>& results)
    : heroIds(ids), difficult(d), currentState(state), heroResults(results), heroPoss(Positions()) {}

// Replays the finished rounds from win totals alone. Two heroes who meet have won equally often
// before, so the higher total shows who went on: totals 3 and 0 record a 1 and drop the second. It
// needs the full sixteen positions, so it can run only once past the first round.
void EntityTournament::LoadTournamentData() {
    std::vector<int> counts = heroResults;
    if (currentState == TournamentState::Knockout) return;
    if (counts.size() != kSlots || heroPoss.size() != kSlots) {
        ae::Log::Error(ae::Str("EntityTournament: cannot rebuild a bracket of ", counts.size(), " wins and ",
                               heroPoss.size(), " positions"));
        return;
    }
    struct Round {
        std::vector<int>* results;
        int startIndex;
        bool log;
    };
    // Each start index is the first place of the last pair: 14 of 16, 6 of 8, 2 of 4.
    const Round rounds[] = {{&knockoutRs, 14, true}, {&quarterFinalRs, 6, true}, {&semiFinalRs, 2, false}};
    // At most three rounds are replayed, so End also stops with the two finalists in heroPoss.
    int last = std::min(static_cast<int>(currentState), 3);
    for (int r = 1; r <= last; ++r) {
        const Round& round = rounds[r - 1];
        std::vector<int>& rs = *round.results;
        rs.clear();
        // Going down keeps the lower pairs' indexes valid after each erase.
        for (int i = round.startIndex; i >= 0; i -= 2) {
            auto at = static_cast<std::size_t>(i);
            // Equal counts go to the second of the pair.
            std::size_t lost = counts[at] > counts[at + 1] ? at + 1 : at;
            rs.push_back(lost == at + 1 ? 1 : 0);
            // Both lists lose the same index, so a count and its slot stay aligned for the next
            // round.
            counts.erase(counts.begin() + static_cast<std::ptrdiff_t>(lost));
            heroPoss.erase(heroPoss.begin() + static_cast<std::ptrdiff_t>(lost));
        }
        // Results were collected from the last battle to the first; this restores battle order.
        std::reverse(rs.begin(), rs.end());
        if (round.log) ae::Log::Info(ArrayToString(rs));
    }
}

// The state and the number of results are checked before anything changes, so a refused call
// leaves bracket and save as they were. A result other than 1 gives the battle to the second hero.
void EntityTournament::UpdateBattleResults(const std::vector<int>& rs) {
    if (currentState >= TournamentState::End || currentState < TournamentState::Knockout) {
        ae::Log::Error(ae::Str("EntityTournament: no round to play in state ", ToString(currentState)));
        return;
    }
    std::size_t battles = heroPoss.size() / 2;
    if (rs.size() != battles || battles == 0) {
        ae::Log::Error(ae::Str("EntityTournament: ", rs.size(), " results for a round of ", battles, " battles"));
        return;
    }
    switch (currentState) {
        case TournamentState::Knockout: knockoutRs = rs; break;
        case TournamentState::QuarterFinal: quarterFinalRs = rs; break;
        case TournamentState::SemiFinal: semiFinalRs = rs; break;
        // Only the final gets here, and the size check above rules out an empty list.
        default: finalRs = rs[0]; break;
    }
    // From the last battle down, so the earlier battles' positions stay valid.
    for (std::size_t k = rs.size(); k-- > 0;) {
        // Index of the pair's second hero: battle 7 gives 15, paired with 14.
        std::size_t a = 2 * k + 1;
        int winner;
        if (rs[k] == 1) {
            winner = heroPoss[a - 1];
            heroPoss.erase(heroPoss.begin() + static_cast<std::ptrdiff_t>(a));
        } else {
            winner = heroPoss[a];
            heroPoss.erase(heroPoss.begin() + static_cast<std::ptrdiff_t>(a - 1));
        }
        // The winner is a slot, not a hero id, so it indexes the wins directly.
        if (winner >= 0 && winner < static_cast<int>(heroResults.size())) heroResults[static_cast<std::size_t>(winner)]++;
    }
    currentState = static_cast<TournamentState>(static_cast<int>(currentState) + 1);
    if (currentState == TournamentState::End) end = true;
    ae::Log::Info(ArrayToString(heroResults));
    Db* db = Db::Instance();
    ae::PrefStore::Batch batch(ae::Prefs::Get());
    // Wins and state must be saved together: the state tells a rebuild how many rounds to replay,
    // the wins who survived them.
    db->SaveTournamentHeroResults(heroResults);
    db->SaveTournamentState(currentState);
}

void EntityTournament::SaveTournamentData() {
    Db* db = Db::Instance();
    ae::PrefStore::Batch batch(ae::Prefs::Get());
    db->SaveTournamentState(currentState);
    db->SaveTournamentDifficult(difficult);
    db->SaveTournamentHeroResults(heroResults);
}

// Also stores the hero ids and the in-tournament flag, which SaveTournamentData leaves out.
void EntityTournament::SaveStartTournamentData() {
    Db* db = Db::Instance();
    ae::PrefStore::Batch batch(ae::Prefs::Get());
    db->SaveInTournament(true);
    db->SaveTournamentHeroes(heroIds);
    db->SaveTournamentState(currentState);
    db->SaveTournamentDifficult(difficult);
    db->SaveTournamentHeroResults(heroResults);
}

// Goes from position to slot to hero id; if either step is out of range, it logs an error and
// returns 0.
int EntityTournament::HeroAtPosition(std::size_t pos) const {
    if (pos >= heroPoss.size()) {
        ae::Log::Error(ae::Str("EntityTournament: no bracket position ", pos));
        return 0;
    }
    int slot = heroPoss[pos];
    if (slot < 0 || slot >= static_cast<int>(heroIds.size())) {
        ae::Log::Error(ae::Str("EntityTournament: no hero in slot ", slot));
        return 0;
    }
    return heroIds[static_cast<std::size_t>(slot)];
}

// The player starts at position 0 and stays there while winning, since erasures further back never
// move the front.
std::vector<int> EntityTournament::GetCurrentBattleOfPlayer() const { return {HeroAtPosition(0), HeroAtPosition(1)}; }

// Reads slot 0 directly, so the answer stays the same after the player is knocked out.
int EntityTournament::GetPlayerId() const {
    if (heroIds.empty()) {
        ae::Log::Error("EntityTournament: no heroes");
        return 0;
    }
    return heroIds[0];
}

int EntityTournament::GetEnemyId() const { return HeroAtPosition(1); }

// Each value is followed by a separator, the last one too: 1 and 0 give "[1, 0, ]".
std::string EntityTournament::ArrayToString(const std::vector<int>& array) {
    std::string s = "[";
    for (int v : array) s += std::to_string(v) + ", ";
    return s + "]";
}
