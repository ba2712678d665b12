// The tournament bracket: rounds, the rebuild from saved wins, draws, and Db's keys.
#include <set>

#include "data/pref_arrays.h"
#include "db_fixture.h"
#include "log_capture.h"

namespace {

// Slot i holds id 40 - i, so the ids run from 40 down to 25. They share no number with the slots 0
// to 15, and a mix-up of slot and id can't go unnoticed.
std::vector<int> Ids16() {
    std::vector<int> ids;
    for (int i = 0; i < 16; ++i) ids.push_back(40 - i);
    return ids;
}

class TournamentTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        Start();
    }
};

TEST_F(TournamentTest, NewBracket) {
    EntityTournament t(Ids16(), LevelOfDifficult::Hard);
    EXPECT_EQ(t.heroPoss, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(t.heroResults, std::vector<int>(16, 0));
    // -1 means the final hasn't been played, because 0 and 1 are both real results.
    EXPECT_EQ(t.finalRs, -1);
    EXPECT_EQ(t.currentState, TournamentState::Knockout);
    EXPECT_FALSE(t.end);
    // The player sits in slot 0, so the player's battle is the first pair of heroPoss, turned from
    // slots into hero ids.
    EXPECT_EQ(t.GetCurrentBattleOfPlayer(), (std::vector<int>{40, 39}));
    EXPECT_EQ(EntityTournament().difficult, LevelOfDifficult::Easy);
}

TEST_F(TournamentTest, RoundsRemoveTheLosersAndCountWins) {
    EntityTournament t(Ids16(), LevelOfDifficult::Normal);
    // There is one result per pair of neighbours in heroPoss: 1 keeps the first, 0 the second.
    // Pair (0, 1) with 1 keeps slot 0, and pair (2, 3) with 0 keeps slot 3. The survivors close up
    // and form the next pairs, so the following round plays (0, 3), (4, 7), (8, 11) and (12, 15).
    t.UpdateBattleResults({1, 0, 1, 0, 1, 0, 1, 0});
    EXPECT_EQ(t.heroPoss, (std::vector<int>{0, 3, 4, 7, 8, 11, 12, 15}));
    // heroResults is indexed by the original slot, which doesn't change when heroPoss shrinks.
    for (int slot : t.heroPoss) EXPECT_EQ(t.heroResults[static_cast<std::size_t>(slot)], 1);
    EXPECT_EQ(t.currentState, TournamentState::QuarterFinal);
    EXPECT_EQ(t.knockoutRs, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0}));
    t.UpdateBattleResults({1, 1, 0, 0});
    EXPECT_EQ(t.heroPoss, (std::vector<int>{0, 4, 11, 15}));
    for (int slot : t.heroPoss) EXPECT_EQ(t.heroResults[static_cast<std::size_t>(slot)], 2);
    EXPECT_EQ(t.GetCurrentBattleOfPlayer(), (std::vector<int>{40, 36}));
    // Each round stores the wins and the state.
    EXPECT_EQ(PrefArrays::GetIntArray("tournamentHeroResults"), t.heroResults);
    EXPECT_EQ(Store().GetInt("tournamentState"), 2);
    // Slots 4 and 11 win the semifinals, and the final then keeps slot 4. It has won four rounds,
    // hence the 4 checked below.
    t.UpdateBattleResults({0, 1});
    t.UpdateBattleResults({1});
    EXPECT_EQ(t.currentState, TournamentState::End);
    EXPECT_TRUE(t.end);
    EXPECT_EQ(t.finalRs, 1);
    EXPECT_EQ(t.heroPoss, std::vector<int>{4});
    EXPECT_EQ(t.heroResults[4], 4);
}

TEST_F(TournamentTest, RoundsThatDoNotFitAreRefused) {
    EntityTournament t(Ids16(), LevelOfDifficult::Normal);
    LogCapture log;
    t.UpdateBattleResults({1, 0, 1});  // a knockout has eight battles
    EXPECT_EQ(t.currentState, TournamentState::Knockout);
    EXPECT_EQ(t.heroPoss.size(), 16u);
    // Plays the four rounds in order with 8, 4, 2 and 1 results. The refused call must have left
    // the bracket intact, or these sizes wouldn't fit.
    for (auto rs : {std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1}, {1}}) t.UpdateBattleResults(rs);
    ASSERT_EQ(t.currentState, TournamentState::End);
    // Taken after the last valid round, so the comparison proves that a refused round writes
    // nothing to the store either.
    auto stored = Snapshot();
    t.UpdateBattleResults({1});  // nothing is left to play
    EXPECT_EQ(t.currentState, TournamentState::End);
    EXPECT_EQ(Snapshot(), stored);
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(TournamentTest, RebuildFromSavedWins) {
    // Wins as they stand before the semifinal: 2 for the four still in, 1 for those who lost the
    // quarterfinal, 0 for the rest. The rebuild compares the wins within each pair. Slots 0 and 1
    // have 2 and 0, which gives 1, and slots 2 and 3 have 0 and 1, which gives 0.
    std::vector<int> wins(16, 0);
    for (int s : {0, 4, 11, 15}) wins[static_cast<std::size_t>(s)] = 2;
    for (int s : {3, 7, 8, 12}) wins[static_cast<std::size_t>(s)] = 1;
    EntityTournament t(Ids16(), LevelOfDifficult::Easy, TournamentState::SemiFinal, wins);
    LogCapture log;
    t.LoadTournamentData();
    EXPECT_EQ(t.knockoutRs, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(t.quarterFinalRs, (std::vector<int>{1, 1, 0, 0}));
    // The state names the round to be played next, so only the rounds before it are rebuilt.
    EXPECT_TRUE(t.semiFinalRs.empty());
    EXPECT_EQ(t.heroPoss, (std::vector<int>{0, 4, 11, 15}));
    EXPECT_EQ(t.heroResults, wins);  // the rebuild works on a copy
    // The rebuilt rounds are also logged as text, with a comma and a space after the last value
    // too.
    EXPECT_TRUE(log.Has("[1, 0, 1, 0, 1, 0, 1, 0, ]"));
    EXPECT_TRUE(log.Has("[1, 1, 0, 0, ]"));
}

TEST_F(TournamentTest, RebuildOfAFinishedBracketKeepsTheTwoFinalists) {
    EntityTournament played(Ids16(), LevelOfDifficult::Easy);
    // The survivors are slots 1, 2, 4, 7, 9, 11, 12, 14, then 1, 7, 11, 12, then 7 and 11, and
    // slot 11 wins the final.
    for (auto rs : {std::vector<int>{0, 1, 1, 0, 0, 0, 1, 1}, {1, 0, 0, 1}, {0, 1}, {0}}) played.UpdateBattleResults(rs);
    EntityTournament t(Ids16(), LevelOfDifficult::Easy, TournamentState::End, played.heroResults);
    t.LoadTournamentData();
    EXPECT_EQ(t.knockoutRs, played.knockoutRs);
    EXPECT_EQ(t.quarterFinalRs, played.quarterFinalRs);
    EXPECT_EQ(t.semiFinalRs, played.semiFinalRs);
    // The rebuild stops before the final, even in state End. Slots 7 and 11 both stay in heroPoss
    // and finalRs keeps -1, so the winner can't be read from a rebuilt bracket this way.
    EXPECT_EQ(t.heroPoss.size(), 2u);
    EXPECT_EQ(t.finalRs, -1);
}

TEST_F(TournamentTest, EqualWinsInARebuiltPairGoToTheSecond) {
    // The first of a pair wins only with strictly more wins. At 0 against 0 the result is 0, so
    // the odd slots go through.
    std::vector<int> wins(16, 0);  // a knockout with every pair tied
    EntityTournament t(Ids16(), LevelOfDifficult::Easy, TournamentState::QuarterFinal, wins);
    t.LoadTournamentData();
    EXPECT_EQ(t.knockoutRs, std::vector<int>(8, 0));
    EXPECT_EQ(t.heroPoss, (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 15}));
    // In the knockout state no round lies behind, so the rebuild removes nobody and the tie rule
    // isn't applied.
    EntityTournament knockout(Ids16(), LevelOfDifficult::Easy, TournamentState::Knockout, wins);
    knockout.LoadTournamentData();
    EXPECT_EQ(knockout.heroPoss.size(), 16u);
}

TEST_F(TournamentTest, SavedBracketRestoresAfterARestart) {
    // Called before Start so that db works on a store that outlives the restart.
    UseFileStore();
    Start();
    auto ids = db->RandomHeroesForTournament();
    db->tournamentData = std::make_shared<EntityTournament>(ids, LevelOfDifficult::Hard);
    db->tournamentData->SaveStartTournamentData();
    EXPECT_EQ(db->aiTournamentLvl, LevelOfDifficult::Hard);
    auto& t = *db->tournamentData;
    // The 1 is the player's own result and the other battles are drawn. The player wins both
    // rounds, which is why the last check can expect ids[0] in the first place.
    t.UpdateBattleResults(db->RandomResultRoundBattlesWithoutPlayer(t.currentState, 1));
    t.UpdateBattleResults(db->RandomResultRoundBattlesWithoutPlayer(t.currentState, 1));
    t.SaveTournamentData();
    // Copied now because t refers to the object held by db, which must not be relied on after the
    // restart.
    auto poss = t.heroPoss;
    auto knock = t.knockoutRs;
    auto quarter = t.quarterFinalRs;
    Restart();
    ASSERT_TRUE(P().inTournament);
    EXPECT_EQ(db->aiTournamentLvl, LevelOfDifficult::Hard);
    // Only ids, difficulty, state and wins come back from the saved data. The positions and the
    // round results are derived again by LoadTournamentData, so comparing them with the copies
    // tests the rebuild.
    EntityTournament back(P().tournamentHeroIds, db->aiTournamentLvl,
                          static_cast<TournamentState>(P().tournamentState), P().tournamentHeroResults);
    back.LoadTournamentData();
    EXPECT_EQ(back.heroIds, ids);
    EXPECT_EQ(back.currentState, TournamentState::SemiFinal);
    EXPECT_EQ(back.heroPoss, poss);
    EXPECT_EQ(back.knockoutRs, knock);
    EXPECT_EQ(back.quarterFinalRs, quarter);
    EXPECT_EQ(back.GetCurrentBattleOfPlayer()[0], ids[0]);
}

TEST_F(TournamentTest, RoundResultDraws) {
    struct Case { TournamentState state; std::size_t all, withPlayer; };
    // A round has 8, 4, 2 or 1 battles, and End gives 8 like a knockout. The variant that takes
    // the player's result has the same length: the given value stands first and only the others
    // are drawn.
    for (const Case& c : {Case{TournamentState::Knockout, 8, 8}, Case{TournamentState::QuarterFinal, 4, 4},
                          Case{TournamentState::SemiFinal, 2, 2}, Case{TournamentState::Final, 1, 1},
                          Case{TournamentState::End, 8, 8}}) {
        auto rs = db->RandomResultRoundBattles(c.state);
        EXPECT_EQ(rs.size(), c.all);
        auto wp = db->RandomResultRoundBattlesWithoutPlayer(c.state, 1);
        EXPECT_EQ(wp.size(), c.withPlayer);
        EXPECT_EQ(wp[0], 1);
    }
    // The final has one battle, the player's, so nothing is drawn and the answer is exactly the
    // value passed in.
    EXPECT_EQ(db->RandomResultRoundBattlesWithoutPlayer(TournamentState::Final, 1), std::vector<int>{1});
    EXPECT_EQ(db->RandomResultRoundBattlesWithoutPlayer(TournamentState::Final, 0), std::vector<int>{0});
    int ones = 0;
    for (int i = 0; i < 1000; ++i)
        for (int r : db->RandomResultRoundBattles(TournamentState::Knockout)) {
            ASSERT_TRUE(r == 0 || r == 1);
            ones += r;
        }
    // 8000 fair draws have a standard deviation of about 0.0056 in their mean, so a tolerance of
    // 0.03 is more than five times that and a chance failure is very unlikely.
    EXPECT_NEAR(ones / 8000.0, 0.5, 0.03);
}

TEST_F(TournamentTest, HeroDrawPutsThePlayerFirstAndNeverDrawsThePoolsLast) {
    for (int hero : {0, 80, 62}) {
        P().tournamentHero = hero;
        std::set<int> opponents;
        // The many repeats make it very unlikely that a hero who can be drawn is missing by luck,
        // which the two absence checks below depend on.
        for (int i = 0; i < 300; ++i) {
            auto ids = db->RandomHeroesForTournament();
            ASSERT_EQ(ids.size(), 16u);
            EXPECT_EQ(ids[0], hero);
            // The set drops repeats, so a size of 16 means that no hero appears twice, the player
            // included.
            EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 16u);
            opponents.insert(ids.begin() + 1, ids.end());
            for (int id : ids) EXPECT_TRUE(P().unlocks[id]->ready);
        }
        // The entry left out depends on the player's hero: normally it is 80, but when the player
        // is 80 it is 62.
        int last = hero == 80 ? 62 : 80;
        EXPECT_EQ(opponents.count(last), 0u) << hero;
        EXPECT_EQ(opponents.count(hero), 0u);
    }
}

TEST_F(TournamentTest, DbKeysOfTheBracket) {
    // A setter here updates the value in memory and the stored key together. Enums are stored as
    // their number, Hard as 2 and Final as 3, and a bool as 1, so reordering an enum would change
    // the meaning of saved data.
    db->SaveTournamentDifficult(LevelOfDifficult::Hard);
    EXPECT_EQ(db->aiTournamentLvl, LevelOfDifficult::Hard);
    EXPECT_EQ(P().tournamentDifficult, 2);
    EXPECT_EQ(Store().GetInt("tournamentDifficult"), 2);
    db->SaveInTournament(true);
    EXPECT_EQ(Store().GetInt("inTournament"), 1);
    db->SaveTournamentState(TournamentState::Final);
    EXPECT_EQ(Store().GetInt("tournamentState"), 3);
    db->SaveTournamentHeroes(Ids16());
    EXPECT_EQ(PrefArrays::GetIntArray("tournamentHeroIds"), Ids16());
    db->SaveTournamentHero(20);
    EXPECT_EQ(db->GetTournamentHero(), 20);
    EXPECT_EQ(Store().GetInt("tournamentHero"), 20);
}

}  // namespace
