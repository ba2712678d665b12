#pragma once
// The program's command-line options, readable by any code through AppOptions::Get().
#include <cstdint>
#include <string>
#include <vector>

namespace ae {

struct AppOptions {
    bool headless = false;         // --headless: no window, no audio device, nothing drawn
    int frames = -1;               // --frames N: quit after N frames (-1: run until quit)
    bool seedSet = false;          // --seed S given
    std::uint64_t seed = 0;
    std::string dataDir;           // --data-dir DIR: the save is DIR/prefs.db
    int scene = 0;                 // --scene I: the build index started
    float fixedDt = 0;             // --fixed-dt S: fixed frame time in seconds (0: real time)
    std::string screenshot;        // --screenshot FILE: PNG of the last frame
    std::string openedFrom;        // --opened-from CHANNEL: started from a notification
    bool autoplay = false;         // --autoplay: bots play the menu and the player's side of each fight
    int hero = -1;                 // --hero N: the player's hero of a fight started alone (-1: the default)
    int enemy = -1;                // --enemy N: the opponent's hero of such a fight (-1: by chance)
    bool help = false;             // --help

    // Set while a scene wants Escape to quit the program (the menu's main view at rest does).
    bool escapeQuits = false;

    static AppOptions& Get();
};

// Parses the arguments after the program name; false with a message on bad input.
// Both "--frames 5" and "--frames=5" are accepted.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error);
std::string AppOptionsUsage(const std::string& program);

}  // namespace ae
