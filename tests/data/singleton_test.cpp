// The persistent singleton base and the currency change events.
#include <gtest/gtest.h>

#include <vector>

#include "data/event_collect_ctrl.h"
#include "data/singleton_ultimate.h"
#include "engine/core/world.h"

namespace {

// Passing itself as the template argument gives Keeper its own Instance. The value field tells one
// copy from another, and 0 marks an object nobody has written to.
class Keeper : public SingletonUltimate<Keeper> {
public:
    int value = 0;
};

// Reaches Keeper::Instance from its own creation callback.
class EarlyCaller : public ae::Behaviour {
public:
    Keeper* seen = nullptr;
    void Awake() override { seen = Keeper::Instance(); }
};

// Counts what the world holds instead of asking Instance, so a surplus copy would show even when
// Instance returns the right object.
int CountKeepers(ae::World& w) { return static_cast<int>(w.FindObjectsOfType<Keeper>(true).size()); }

TEST(SingletonUltimateTest, FirstInstanceCreatesOnePersistentObjectNamedAfterType) {
    ae::World w;
    Keeper* k = Keeper::Instance();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->gameObject()->name, "Keeper");
    EXPECT_EQ(k->gameObject()->scene(), ae::kPersistentScene);
    EXPECT_EQ(Keeper::Instance(), k);
    EXPECT_EQ(CountKeepers(w), 1);
}

TEST(SingletonUltimateTest, SecondCopyInALaterSceneRemovesItsWholeObject) {
    ae::World w;
    // Captured by reference below, because the object is made inside the scene callback and the
    // test needs its address afterwards.
    ae::GameObject* copyObject = nullptr;
    w.RegisterScene(0, "First", [] {
        ae::GameObject::Create("keeper")->AddComponent<Keeper>()->value = 1;
        return true;
    });
    w.RegisterScene(1, "Second", [&] {
        copyObject = ae::GameObject::Create("keeper copy");
        copyObject->AddComponent<Keeper>()->value = 2;
        return true;
    });
    w.LoadScene(0);
    w.Step(0.016f);
    Keeper* first = Keeper::Instance();
    // The value 1 shows that Instance found the object built by the scene. An object made on
    // demand would hold 0.
    ASSERT_EQ(first->value, 1);
    w.LoadScene(1);
    // The Ref is made before the step because a raw pointer can't tell whether its object is gone,
    // while the Ref tests false once it is.
    ae::Ref<ae::GameObject> copy(copyObject);
    w.Step(0.016f);
    EXPECT_FALSE(copy);  // gone with its components
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(CountKeepers(w), 1);
    EXPECT_TRUE(first->IsAlive());  // survived the scene switch
}

TEST(SingletonUltimateTest, ObjectReachedBeforeItsOwnCreationCallbackStaysAndPersists) {
    ae::World w;
    EarlyCaller* caller = nullptr;
    Keeper* placed = nullptr;
    // Both objects wake in one activation: the caller first, the keeper after it.
    ae::Instantiate([&](ae::GameObject& root) {
        caller = ae::GameObject::Create("caller", &root)->AddComponent<EarlyCaller>();
        placed = ae::GameObject::Create("placed keeper", &root)->AddComponent<Keeper>();
    });
    ASSERT_NE(caller, nullptr);
    // The caller wakes first, so its Instance call runs before the keeper has registered itself.
    // Equality here means the placed object was found and no second one was made, which the count
    // below confirms.
    EXPECT_EQ(caller->seen, placed);
    EXPECT_TRUE(placed->IsAlive());
    // The keeper was created under root, yet it has to end up in the persistent scene like one
    // that Instance creates.
    EXPECT_EQ(placed->gameObject()->scene(), ae::kPersistentScene);
    EXPECT_EQ(Keeper::Instance(), placed);
    EXPECT_EQ(CountKeepers(w), 1);
}

TEST(SingletonUltimateTest, DestroyedInstanceIsFoundOrCreatedAgain) {
    ae::World w;
    Keeper* k = Keeper::Instance();
    // Marks the old object, so that reading 0 later proves the state wasn't carried over.
    k->value = 7;
    ae::DestroyImmediate(k->gameObject());
    // From here k points to a destroyed object and must not be used, so Instance has to notice the
    // loss by itself.
    Keeper* again = Keeper::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsAlive());
    EXPECT_EQ(again->value, 0);  // a fresh object with default values
    EXPECT_EQ(CountKeepers(w), 1);
}

TEST(EventCollectCtrlTest, RaisesToEverySubscriberOrNobody) {
    ae::World w;
    auto* hub = ae::GameObject::Create("GM")->AddComponent<EventCollectCtrl>();
    EXPECT_EQ(EventCollectCtrl::Instance.get(), hub);
    hub->CreateCoinChangeEvent(1500);  // no subscriber: nothing happens

    std::vector<int> got;
    hub->OnChangeCoins.Subscribe([&](int c) { got.push_back(c); });
    // The added 1 tells the two subscribers apart: one event of 1500 must give 1500, then 1501, in
    // the order of subscription.
    hub->OnChangeCoins.Subscribe([&](int c) { got.push_back(c + 1); });
    hub->CreateCoinChangeEvent(1500);
    EXPECT_EQ(got, (std::vector<int>{1500, 1501}));

    std::vector<int> gems;
    hub->OnChangeGems.Subscribe([&](int g) { gems.push_back(g); });
    hub->CreateGemsChangeEvent(40);
    EXPECT_EQ(gems, std::vector<int>{40});
    // Still two entries, so the gems event didn't reach the coin subscribers.
    EXPECT_EQ(got.size(), 2u);
}

TEST(EventCollectCtrlTest, InstanceIsTheLatestHub) {
    ae::World w;
    ae::GameObject::Create("a")->AddComponent<EventCollectCtrl>();
    auto* b = ae::GameObject::Create("b")->AddComponent<EventCollectCtrl>();
    EXPECT_EQ(EventCollectCtrl::Instance.get(), b);
}

}  // namespace
