#pragma once
// A device panel (video, dialog) covers the screen: the game's own widgets ignore the pointer
// while one is up, so a tap on the panel never reaches what lies below it.
namespace ae {

class DeviceModal {
public:
    static bool Active() { return count_ > 0; }
    static int Count() { return count_; }

private:
    friend class DeviceModalScope;
    static inline int count_ = 0;
};

// Held by a panel while it is on screen.
class DeviceModalScope {
public:
    void Enter() {
        if (!held_) ++DeviceModal::count_, held_ = true;
    }
    void Leave() {
        if (held_) --DeviceModal::count_, held_ = false;
    }
    ~DeviceModalScope() { Leave(); }

private:
    bool held_ = false;
};

}  // namespace ae
