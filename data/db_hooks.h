#pragma once
// Calls the game state makes into the menu, the battle's sound and the services hub. Those
// classes install their hook when they exist; an empty hook means "not there".
#include <functional>

struct DbHooks {
    // Db start, after loading: when GM::Instance exists with GM::first set, clear first, run
    // GM::Init() and then MainCtrl::Init() on GM::Instance->mainViewCtrl.
    std::function<void()> startMenu;
    // Db start, then: GPSoundCtrl::Instance ? InitSound().
    std::function<void()> initBattleSound;
    // Db start, last: GMSoundCtrl::Instance ? InitSound().
    std::function<void()> initMenuSound;
    // Db load: true when QB_Interface::Current exists and is not rated.
    std::function<bool()> hubNotRated;
    // Db::UpdateShowRateCount at the third count: QB_Interface::Current ? rated = true.
    std::function<void()> setHubRated;
    // DbQuest claims: GM::Instance ? questViewCtrl->Init() / achievementsViewCtrl->Init().
    std::function<void()> redrawDailyQuests;
    std::function<void()> redrawAchievements;

    static DbHooks& Get();
    static void Call(const std::function<void()>& f) {
        if (f) f();
    }
};
