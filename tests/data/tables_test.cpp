// The lucky wheel, the computer opponent's tuning, the portraits and the coin event control.
#include <set>
#include <tuple>

#include "data/ai_hero_level_data.h"
#include "data/event_collect_ctrl.h"
#include "data/event_ctrl.h"
#include "data/heroes_data.h"
#include "data/heroes_mng.h"
#include "data/lucky_wheel_data.h"
#include "db_fixture.h"
#include "log_capture.h"

namespace {

TEST(LuckyWheelTest, EightSlotsInWheelOrderSharingTheRecords) {
    auto a = LuckyWheelData::LuckyWheelItems();
    auto b = LuckyWheelData::LuckyWheelItems();
    ASSERT_EQ(a.size(), 8u);
    struct Slot { RewardType type; int amount; };
    const Slot expected[] = {{RewardType::Gem, 2}, {RewardType::Coin, 100}, {RewardType::Gem, 10}, {RewardType::Coin, 900},
                             {RewardType::Gem, 4}, {RewardType::Coin, 200}, {RewardType::Gem, 6}, {RewardType::Coin, 600}};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(a[i]->type, expected[i].type) << i;
        EXPECT_EQ(a[i]->amount, expected[i].amount) << i;
        // The elements are compared as pointers: two calls hand out the same records and not equal
        // copies.
        EXPECT_EQ(a[i], b[i]);
    }
    const auto& m = LuckyWheelData::spinsClaimDatas();
    ASSERT_EQ(m.size(), 4u);
    // The field state holds the number of spins at which a claim is due. What amount means depends
    // on the type: 3000 is a quantity, but for a Hero it names the hero.
    EXPECT_EQ((std::vector<int>{m[0].state, m[1].state, m[2].state, m[3].state}), (std::vector<int>{20, 40, 60, 80}));
    EXPECT_EQ(m[2].amount, 3000);
    EXPECT_EQ(m[3].type, RewardType::Hero);
    EXPECT_EQ(m[3].amount, 44);  // a hero id
}

TEST(AIHeroLevelTest, FourRowsInDifficultyOrder) {
    const auto& rows = AIHeroLevelData::AIHeroLvls();
    ASSERT_EQ(rows.size(), 4u);
    // The row index equals the level, so a difficulty can be used directly as an index.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[static_cast<std::size_t>(i)].level, i);
    EXPECT_EQ(rows[1].distance0, 13.f);
    EXPECT_EQ(rows[1].distance1, 6.f);
    EXPECT_EQ(rows[0].distance1, 5.5f);
    EXPECT_EQ(rows[3].warningResponseTime, 0.275f);
    EXPECT_EQ(rows[2].dangerousDefenseChange, 0.625f);  // below Normal's, as shipped
    EXPECT_LT(rows[2].dangerousDefenseChange, rows[1].dangerousDefenseChange);
    EXPECT_EQ(rows[3].hitDefenseChange, 0.85f);
    // Rules that hold inside a row, whatever its difficulty: distance0 lies beyond distance1, and
    // the defence values are never below the matching attack values. Between rows the values need
    // not rise, as the check above shows.
    for (const auto& r : rows) {
        EXPECT_GT(r.distance0, r.distance1);
        EXPECT_GE(r.dangerousDefenseChange, r.dangerousAttackChange);
        EXPECT_GE(r.hitDefenseChange, r.hitAttackChange);
    }
}

TEST(HeroesMngTest, PortraitsByHeroId) {
    ae::World w;
    HeroesMng* m = HeroesMng::Instance();
    // Hero ids run from 0 to 80. Addresses are compared to show which getters share a portrait:
    // GetAvatar, GetHeroAvatar and the heroSprites entry give one object, while the large portrait
    // is another.
    for (int id = 0; id < 81; ++id) {
        const HeroPortrait& normal = m->GetAvatar(id);
        EXPECT_EQ(&normal, &m->GetHeroAvatar(id));
        EXPECT_EQ(normal.heroId, id);
        EXPECT_EQ(normal.look.primary, HeroesData::GetHeroData(id)->look.primary);
        EXPECT_FALSE(normal.locked || normal.large);
        const HeroPortrait& big = m->GetGPAvatar(id);
        EXPECT_NE(&big, &normal);
        EXPECT_TRUE(big.large);
        EXPECT_EQ(big.heroId, id);
        EXPECT_TRUE(m->GetLockHeroAvatar(id).locked);
        EXPECT_EQ(&m->heroNewAvatars.heroSprites[static_cast<std::size_t>(id)], &normal);
    }
    EXPECT_TRUE(m->GetRandomAvatar().IsRandom());
    LogCapture log;
    // The ids just outside the range, -1 and 81, fall back to the random portrait and log one
    // error each, so callers get a usable reference.
    EXPECT_EQ(&m->GetAvatar(-1), &m->GetRandomAvatar());
    EXPECT_EQ(&m->GetGPAvatar(81), &m->GetRandomAvatar());
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(HeroLooksTest, EveryHeroHasItsOwnLook) {
    // A look is the primary colour together with the silhouette, so two heroes may share one of
    // them but not both. A repeated look would leave the set with fewer than 81 entries.
    std::set<std::tuple<float, float, float, int>> looks;
    for (const auto& h : HeroesData::Heroes())
        looks.insert({h.look.primary.r, h.look.primary.g, h.look.primary.b, static_cast<int>(h.look.silhouette)});
    EXPECT_EQ(looks.size(), 81u);
}

class EventCtrlTest : public DbFixture {};

TEST_F(EventCtrlTest, SendsTheCoinBalanceToTheHubIfAny) {
    Start();
    db->AddCoins(750);
    EventCtrl::Instance()->SendAddCoinEvent();  // no hub: nothing
    auto* hub = ae::GameObject::Create("GM")->AddComponent<EventCollectCtrl>();
    std::vector<int> got;
    hub->OnChangeCoins.Subscribe([&](int c) { got.push_back(c); });
    // The event carries the balance held by db, not an amount passed in. The single 750 in the
    // list also shows that the earlier send, made without a hub, wasn't kept for later.
    EventCtrl::Instance()->SendAddCoinEvent();
    EXPECT_EQ(got, std::vector<int>{750});
}

}  // namespace
