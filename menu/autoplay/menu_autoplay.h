#pragma once
// The menu's side of --autoplay: plays the menu as a player would. On each visit it answers the
// start-up prompts (takes the login gift, spins the free wheel spin when it may and claims the
// wheel's milestones), claims the earned quests and achievements, takes the shop's packs that are
// due (watching their videos to the end), then goes through the menu to
// the next fight of its round of roads (Versus, Story, Training, Tournament). The battle's own bot
// plays the fight and its result panels bring the menu back, where the next visit goes on. A
// tournament in progress is played on, round after round, before the next road; its reward is
// taken when it ends. When the coins (or gems) reach a locked hero's price, the visit first
// unlocks that hero in the Heroes gallery through its own buttons. Deterministic
// under a seeded random source: it draws nothing itself.
//
//   gmObject->AddComponent<MenuAutoplay>();   // the menu scene does this under --autoplay
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/ui_button.h"

class EntityUnlock;
class Db;

class MenuAutoplay : public ae::Behaviour {
public:
    static constexpr float kLookTime = 0.8f;     // a moment on each screen before pressing
    static constexpr float kSpinWait = 15.f;     // the longest wait for the wheel to stop
    static constexpr float kLaunchWait = 10.f;   // a road that has launched nothing by then is left
    static constexpr int kMaxClaims = 40;        // claims of one panel in one visit, at most
    static constexpr float kVideoWait = 30.f;    // the longest wait for a rewarded video to end

    // A road to a fight: the buttons pressed in turn from the main view (paths under the menu
    // canvas; {state} and {level} stand for the story's current level; "a|b" presses the first of
    // the two that is shown; a leading '?' marks a button that is pressed only when shown).
    struct Road {
        std::string name;
        std::vector<std::string> presses;
    };
    // The roads in the order they are played, one per visit, then round again.
    static const std::vector<Road>& Roads();

    // Visits of the menu in this run.
    inline static int visits = 0;
    // The road the next visit plays (an index into Roads(), taken modulo its size), unless a
    // tournament is in progress: then the tournament road goes on.
    inline static int nextRoad = 0;
    // The index of the road named name in Roads(), or -1.
    static int RoadIndex(const std::string& name);
    // Whether the player's coins or gems pay for the locked hero of record now.
    static bool Affordable(const Db& db, const EntityUnlock& record);

    void Start() override;

private:
    ae::Routine Play();
    ae::Routine LoginGift();
    ae::Routine Wheel();
    ae::Routine Quests();
    ae::Routine TakeReceived();
    ae::Routine TournamentReward();
    ae::Routine Shop();
    ae::Routine WatchVideo();
    ae::Routine UnlockHero();
    ae::Routine Drive(const Road& road);
    // Presses the button at path when it is shown and may be pressed; logs what it pressed.
    bool Press(const std::string& path);
    bool Press(ae::UIButton* button);
    bool Shown(const std::string& path) const;
    ae::GameObject* Canvas() const;
};
