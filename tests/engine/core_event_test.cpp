// Multicast events: raised on a snapshot, with tokens and scoped subscriptions.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"

using ae::Event;
using ae::EventToken;
using ae::Subscription;
using Lines = std::vector<std::string>;

namespace {

// Pins down what an event promises while its list of handlers changes, including changes made by
// the handlers themselves. Most tests record calls in a list or a counter, raise the event, alter
// the subscriptions and raise again, so the second result shows what lasted. Handlers are removed
// by token, by Clear or by the end of a Subscription. The later tests cover lifetimes: a
// subscription outliving its event, an event destroyed during its own raise, and an event moved to
// a new address.
TEST(Events, HandlersRunInSubscriptionOrderWithTheArguments) {
    Event<int, std::string> e;
    Lines got;
    e.Subscribe([&](int n, std::string s) { got.push_back("a" + std::to_string(n) + s); });
    e.Subscribe([&](int n, std::string s) { got.push_back("b" + std::to_string(n) + s); });
    e.Raise(7, "x");
    EXPECT_EQ(got, (Lines{"a7x", "b7x"}));
}

TEST(Events, RaiseWithNoListenerDoesNothing) {
    Event<int> e;
    e.Raise(1);
    EventToken t = e.Subscribe([](int) {});
    e.Unsubscribe(t);
    e.Unsubscribe(t);       // twice
    e.Unsubscribe(12345);   // never given
    e.Raise(2);
    EXPECT_TRUE(e.Empty());
    e.Subscribe(nullptr);   // an empty handler is ignored
    e.Raise(3);
}

TEST(Events, ChangesDuringARaise) {
    // Additions wait for the next raise, but removals count at once: b is skipped in the running
    // raise when a removes it, and ClearsAll stops after a. In RemovesAnEarlierOne c is subscribed
    // first, so it has already run when a removes it and is missing only from the second list.
    struct Case {
        const char* name;
        Lines first, second;  // what runs in the first raise and in the next one
    };
    // Handlers a, b, c; "a" does the change named by the case.
    for (Case c : {Case{"RemovesItself", {"a", "b", "c"}, {"b", "c"}},
                   Case{"RemovesALaterOne", {"a", "c"}, {"a", "c"}},
                   Case{"RemovesAnEarlierOne", {"c", "a", "b"}, {"a", "b"}},
                   Case{"AddsAnother", {"a", "b", "c"}, {"a", "b", "c", "new"}},
                   Case{"ClearsAll", {"a"}, {}}}) {
        SCOPED_TRACE(c.name);
        Event<> e;
        Lines got;
        std::string what = c.name;
        EventToken ta = 0, tb = 0, tc = 0;
        bool changed = false;
        if (what == "RemovesAnEarlierOne") tc = e.Subscribe([&] { got.push_back("c"); });
        // ta is captured by reference because its token exists only after Subscribe returns; a
        // copy would hold 0. Having removed itself, the handler goes on to read what, so its
        // closure must stay alive until it returns.
        ta = e.Subscribe([&] {
            got.push_back("a");
            if (changed) return;
            changed = true;
            if (what == "RemovesItself") e.Unsubscribe(ta);
            if (what == "RemovesALaterOne") e.Unsubscribe(tb);
            if (what == "RemovesAnEarlierOne") e.Unsubscribe(tc);
            if (what == "AddsAnother") e.Subscribe([&] { got.push_back("new"); });
            if (what == "ClearsAll") e.Clear();
        });
        tb = e.Subscribe([&] { got.push_back("b"); });
        if (what != "RemovesAnEarlierOne") tc = e.Subscribe([&] { got.push_back("c"); });
        e.Raise();
        EXPECT_EQ(got, c.first);
        got.clear();
        e.Raise();
        EXPECT_EQ(got, c.second);
    }
}

TEST(Events, HandlerRaisingTheSameEventAgain) {
    Event<int> e;
    Lines got;
    e.Subscribe([&](int depth) {
        got.push_back("a" + std::to_string(depth));
        // The inner raise runs to its end before the outer one continues, hence a1 and b1 between
        // a0 and b0. The depth test stops the recursion after one level.
        if (depth == 0) e.Raise(1);
    });
    e.Subscribe([&](int depth) { got.push_back("b" + std::to_string(depth)); });
    e.Raise(0);
    EXPECT_EQ(got, (Lines{"a0", "a1", "b1", "b0"}));
}

TEST(Events, SubscriptionUnsubscribesWhenItEnds) {
    Event<> e;
    int n = 0;
    {
        Subscription<> s(e, [&] { ++n; });
        e.Raise();
        EXPECT_EQ(n, 1);
    }
    e.Raise();
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(e.Empty());

    // Moved: only the new owner holds it; Reset ends it early.
    Subscription<> outer;
    {
        Subscription<> inner(e, [&] { ++n; });
        // inner is destroyed right after the move and must not unsubscribe the handler it gave
        // away; the next raise, taking n to 2, proves that.
        outer = std::move(inner);
    }
    e.Raise();
    EXPECT_EQ(n, 2);
    outer.Reset();
    e.Raise();
    EXPECT_EQ(n, 2);

    // A subscription that removes itself from inside its own handler.
    std::optional<Subscription<>> self;
    // Resetting the optional destroys the Subscription while its handler is still running. The
    // first raise takes n from 2 to 3 and the second finds nobody.
    self.emplace(e, [&] {
        ++n;
        self.reset();
    });
    e.Raise();
    e.Raise();
    EXPECT_EQ(n, 3);
}

TEST(Events, SubscriptionMayOutliveItsEvent) {
    int n = 0;
    Subscription<int> s;
    {
        auto e = std::make_unique<Event<int>>();
        s = Subscription<int>(*e, [&](int v) { n += v; });
        e->Raise(2);
    }
    s.Reset();  // the event is gone: nothing to do
    EXPECT_EQ(n, 2);
}

TEST(Events, HandlerDestroyingTheEventOwner) {
    struct Owner {
        Event<> changed;
    };
    auto owner = std::make_unique<Owner>();
    int n = 0;
    // The first handler destroys the event in the middle of its raise, so Raise must not depend on
    // the event's members afterwards. Only the owner is checked; whether the second handler still
    // runs is left open.
    owner->changed.Subscribe([&] { owner.reset(); });
    owner->changed.Subscribe([&] { ++n; });
    owner->changed.Raise();
    EXPECT_EQ(owner, nullptr);
}

TEST(Events, MovedEventKeepsItsListenersAndSubscriptions) {
    int n = 0;
    Event<> a;
    Subscription<> s(a, [&] { ++n; });
    std::vector<Event<>> v;
    v.push_back(std::move(a));
    // Growing the vector can move the event to another address, so the subscription must follow
    // it: one raise still counts once, and Reset still reaches the moved event.
    v.emplace_back();  // may move the first one again
    v[0].Raise();
    EXPECT_EQ(n, 1);
    s.Reset();
    v[0].Raise();
    EXPECT_EQ(n, 1);
}

}  // namespace
