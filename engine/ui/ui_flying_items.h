#pragma once
// Flying items: a burst of small items that leave a start node, scatter, and curve into a
// target node, each removed when it arrives. The component sits on a node covering the screen,
// under which the items are drawn; the game gives the items their look.
//
//   auto* fly = effectNode->AddComponent<UIFlyingItems>();
//   fly->start = rewardCoin; fly->target = counterCoin;
//   fly->makeItem = [](GameObject* parent) { return MakeCoin(parent); };
//   fly->Emit(8);
#include <functional>

#include "engine/core/world.h"

namespace ae {

class UIFlyingItems : public Behaviour {
public:
    Ref<GameObject> start;   // where the items leave from (its centre)
    Ref<GameObject> target;  // where they arrive
    // Builds one item under the given parent; empty: a plain gold disc of 30 pixels.
    std::function<GameObject*(GameObject* parent)> makeItem;
    float flightTime = 0.55f;  // seconds of each item's flight
    float stagger = 0.05f;     // seconds between two items' departures
    float scatter = 110.f;     // pixels of the burst before the curve into the target
    Event<> onArrive;          // raised as each item arrives

    // Sends count items from start to target.
    void Emit(int count);
    // Items still flying.
    int flying() const { return flying_; }

    // The centre of a node on the virtual screen (the screen centre for none).
    static Vec2 CentreOf(const GameObject* go);
    // Moves a UI node so that its centre sits on a screen point; the node is anchored at its
    // parent's bottom-left corner from then on.
    static void PlaceAt(GameObject* node, Vec2 screen);

private:
    int flying_ = 0;
};

}  // namespace ae
