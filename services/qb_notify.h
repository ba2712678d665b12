#pragma once
// Reminder notifications: three reminders planned each time the game goes to the background,
// all cancelled when it returns; and the free-spin reminder that opened the game.
#include <string>

#include "engine/core/world.h"
#include "engine/device/clock.h"

class QB_Notify : public ae::Behaviour {
public:
    static QB_Notify* Current() { return current_.get(); }

    // The game's setting: the five villains of the "C2" titles and the tournament of "C3".
    static constexpr const char* kVillains[5] = {"Vorrak", "Queen Nyxara", "Malgrith", "Zerath", "Ombrax"};
    static constexpr const char* kTournament = "Aura Masters Cup";

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    void InitNotify(const std::string& channelId, const std::string& title, const std::string& bodyText, double time,
                    const std::string& smallIcon, const std::string& largeIcon);

    // Seconds from `now` to each reminder; j is the shared jitter of "C2" and "C3".
    static long long DelayC2(const ae::DateTime& now, int j);
    static long long DelayC3(const ae::DateTime& now, int j);
    static long long DelayC5(const ae::DateTime& now);
    int lastVillainId() const { return id; }
    const std::string& lastTitle() const { return Title; }

private:
    void Notify();

    static inline ae::Ref<QB_Notify> current_;
    int rand_time = 0;
    int id = 0;
    std::string Title;
};
