// The hero catalogue and the unlock table.
#include <gtest/gtest.h>

#include <set>

#include "data/heroes_data.h"
#include "data/heroes_unlock_data.h"

namespace {

// Compares the hero catalogue and the unlock table with fixed numbers, so that a changed row shows
// up as a failed test. Heroes are looked up by id, while the unlock rows are shared and writable
// through defaultUnlock, and the default status list is built from them. One test changes a row,
// so the table is restored before and after each test.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { HeroesUnlockData::RestoreShippedRows(); }
    void TearDown() override { HeroesUnlockData::RestoreShippedRows(); }
};

// Turns flags into the indexes that are set, so a mismatch prints ids: true, false, true becomes 0
// and 2.
std::vector<int> Ids(const std::vector<bool>& flags) {
    std::vector<int> out;
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i]) out.push_back(static_cast<int>(i));
    return out;
}

TEST_F(CatalogueTest, TablesHoldEightyOneRowsIndexedById) {
    ASSERT_EQ(HeroesData::GetHeroesLenght(), 81);
    ASSERT_EQ(HeroesUnlockData::GetHeroesLength(), 81);
    std::set<std::string> names;
    for (int id = 0; id < 81; ++id) {
        EXPECT_EQ(HeroesData::GetHeroData(id)->id, id);
        EXPECT_EQ(HeroesUnlockData::defaultUnlock()[id]->id, id);
        EXPECT_FALSE(HeroesData::GetHeroName(id).empty());
        names.insert(HeroesData::GetHeroName(id));
    }
    // The set drops repeats, so two heroes sharing a name would leave 80.
    EXPECT_EQ(names.size(), 81u);
}

TEST_F(CatalogueTest, OrderEqualsIdExceptHeroZero) {
    EXPECT_EQ(HeroesData::GetHeroData(0)->order, 1);
    // Heroes 0 and 1 share order 1, so order is no unique key, and sorting by it alone leaves
    // these two tied.
    EXPECT_EQ(HeroesData::GetHeroData(1)->order, 1);
    for (int id = 1; id < 81; ++id) EXPECT_EQ(HeroesData::GetHeroOrder(id), id);
}

TEST_F(CatalogueTest, ShippedOddRowsAreKept) {
    struct Case { int id; float atk, hp, mp, crit; };
    // Rows 50 and 51 have attack far above HP, 700 against 70 and 750 against 72, the reverse of
    // the other rows here, and row 80 repeats the numbers of row 3. They are pinned so that nobody
    // evens them out unnoticed.
    for (const Case& c : {Case{50, 700, 70, 360, 40}, Case{51, 750, 72, 360, 40}, Case{0, 40, 430, 200, 25},
                          Case{80, 57, 580, 320, 34}, Case{3, 57, 580, 320, 34}}) {
        const EntityHero* h = HeroesData::GetHeroData(c.id);
        EXPECT_EQ(h->atk, c.atk) << c.id;
        EXPECT_EQ(h->hp, c.hp) << c.id;
        EXPECT_EQ(h->mp, c.mp) << c.id;
        EXPECT_EQ(h->critical, c.crit) << c.id;
    }
}

TEST_F(CatalogueTest, UnlockTableFacts) {
    EXPECT_EQ(Ids(HeroesUnlockData::GetDefaultUnlockStatus()), (std::vector<int>{0, 1, 8, 9, 16, 20, 21, 31, 35}));
    std::vector<bool> ready;
    std::map<UnlockType, int> byType;
    for (auto& u : HeroesUnlockData::defaultUnlock()) {
        ready.push_back(u->ready);
        byType[u->type]++;
        EXPECT_EQ(u->progress, 0);
        EXPECT_EQ(u->order, 0);
        EXPECT_FALSE(u->trial);
    }
    std::vector<int> expectedReady;
    // Ids 0 to 43 are 44 heroes, and with 62 and 80 there are 46 ready ones.
    for (int i = 0; i <= 43; ++i) expectedReady.push_back(i);
    expectedReady.push_back(62);
    expectedReady.push_back(80);
    EXPECT_EQ(Ids(ready), expectedReady);
    // The counts of 7, 15, 49, 9 and 1 add up to all 81 rows. A type that no row has reads as 0,
    // because the map's index operator inserts a zero.
    EXPECT_EQ(byType[UnlockType::Free], 7);
    EXPECT_EQ(byType[UnlockType::Coin], 15);
    EXPECT_EQ(byType[UnlockType::Gem], 49);
    EXPECT_EQ(byType[UnlockType::Video], 9);
    EXPECT_EQ(byType[UnlockType::LoginGift], 1);
    EXPECT_EQ(byType[UnlockType::Spin], 0);
    auto& r62 = *HeroesUnlockData::defaultUnlock()[62];
    EXPECT_EQ(r62.type, UnlockType::LoginGift);
    EXPECT_EQ(r62.price, 7.f);
    auto& r9 = *HeroesUnlockData::defaultUnlock()[9];
    // Status and type are independent: this hero is unlocked from the start although its type is
    // Video, so the starting list is longer than the seven Free rows.
    EXPECT_TRUE(r9.status);
    EXPECT_EQ(r9.type, UnlockType::Video);
}

TEST_F(CatalogueTest, DefaultStatusFollowsTheLiveRows) {
    // The list must be built anew on each call. A cached one would miss hero 3.
    HeroesUnlockData::defaultUnlock()[3]->status = true;
    auto ids = Ids(HeroesUnlockData::GetDefaultUnlockStatus());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 3, 8, 9, 16, 20, 21, 31, 35}));
}

TEST_F(CatalogueTest, CopyOfDefaultRecordCopiesOnlyRuleFields) {
    EntityUnlock c(EntityUnlock::Default());
    EXPECT_EQ(c.id, -1);
    EXPECT_TRUE(c.status);
    EXPECT_EQ(c.type, UnlockType::Free);
    EXPECT_EQ(c.price, 0.f);
    EXPECT_FALSE(c.ready);

    EntityUnlock src(5, false, UnlockType::Gem, 540, true);
    src.progress = 3;
    src.order = 9;
    src.trial = true;
    // The id, type and price cross over, but ready, progress, order and trial fall back to false
    // and 0 although the source has them set. Code that copies a record must carry these over
    // itself.
    EntityUnlock copy(src);
    EXPECT_EQ(copy.id, 5);
    EXPECT_EQ(copy.type, UnlockType::Gem);
    EXPECT_EQ(copy.price, 540.f);
    EXPECT_FALSE(copy.ready);
    EXPECT_EQ(copy.progress, 0);
    EXPECT_EQ(copy.order, 0);
    EXPECT_FALSE(copy.trial);
}

TEST_F(CatalogueTest, UnknownIdsAreRefusedWithoutIndexing) {
    // -1 and 81 lie just outside the valid range of 0 to 80. Callers get a null row, an empty name
    // or order 0, so the row must be checked before use.
    for (int id : {-1, 81, 1000}) {
        EXPECT_EQ(HeroesData::GetHeroData(id), nullptr);
        EXPECT_EQ(HeroesData::GetHeroName(id), "");
        EXPECT_EQ(HeroesData::GetHeroOrder(id), 0);
    }
}

}  // namespace
