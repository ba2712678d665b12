/*
 * Turns command-line arguments into the fields of an AppOptions, stopping at the first bad one
 * with a message in error. An argument is split at its equals sign if it has one, then matched by
 * name, and a value comes from the inline part or from the next argument. Fields set before a
 * failure keep their values, and of a repeated option the last counts. The parser writes to the
 * object it is given, which need not be the shared one from Get.
 */
#include "engine/core/app_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ae {

AppOptions& AppOptions::Get() {
    static AppOptions options;
    return options;
}

namespace {

template <class T>
bool ParseWhole(const std::string& s, T& out) {
    // A minus is refused here because from_chars would read it for the int fields, and -1 marks
    // several of them as not given. Trailing text and overflow fail as well; "5x" returns false
    // but has already stored 5 in out.
    if (s.empty() || s[0] == '-' || s[0] == '+') return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseSeconds(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // The end check refuses text after the number, such as "0.02s"; isfinite is needed for nan,
    // which passes both range comparisons.
    if (end != s.c_str() + s.size() || !std::isfinite(v) || v <= 0 || v > 1) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // Only names with two dashes are split, at the first equals sign: "--data-dir=a=b" gives
        // "a=b", while "-h=1" stays whole and is unknown.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        auto flag = [&]() {
            if (inlineValue) error = name + " takes no value";
            return !inlineValue;
        };
        auto takeValue = [&]() {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            // Moving i on keeps the loop from reading the value as an option. Whatever comes next
            // is taken, even with dashes: "--data-dir --headless" names a folder "--headless".
            value = args[++i];
            return true;
        };
        if (name == "--help" || name == "-h") {
            if (!flag()) return false;
            // Parsing goes on, so a bad option after --help still fails.
            out.help = true;
        } else if (name == "--headless") {
            if (!flag()) return false;
            out.headless = true;
        } else if (name == "--frames") {
            if (!takeValue()) return false;
            if (!ParseWhole(value, out.frames)) {
                error = "--frames needs a whole number of frames, not '" + value + "'";
                return false;
            }
        } else if (name == "--seed") {
            if (!takeValue()) return false;
            if (!ParseWhole(value, out.seed)) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + value + "'";
                return false;
            }
            // Tells a given seed of 0 from the default 0.
            out.seedSet = true;
        } else if (name == "--data-dir") {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
            out.dataDir = value;
        } else if (name == "--scene") {
            if (!takeValue()) return false;
            if (!ParseWhole(value, out.scene)) {
                error = "--scene needs a build index (0 or more), not '" + value + "'";
                return false;
            }
        } else if (name == "--fixed-dt") {
            if (!takeValue()) return false;
            if (!ParseSeconds(value, out.fixedDt)) {
                error = "--fixed-dt needs seconds above 0 and at most 1, not '" + value + "'";
                return false;
            }
        } else if (name == "--screenshot") {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            out.screenshot = value;
        } else if (name == "--autoplay") {
            if (!flag()) return false;
            out.autoplay = true;
        } else if (name == "--hero" || name == "--enemy") {
            if (!takeValue()) return false;
            // Both options share the checks; the reference picks the field to write.
            int& id = name == "--hero" ? out.hero : out.enemy;
            if (!ParseWhole(value, id)) {
                error = name + " needs a hero id (a whole number from 0), not '" + value + "'";
                return false;
            }
        } else if (name == "--opened-from") {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = "--opened-from needs a channel name";
                return false;
            }
            out.openedFrom = value;
        } else {
            // args[i] still holds the whole argument with its inline value, which has been cut
            // from name.
            error = "unknown option '" + args[i] + "'";
            return false;
        }
    }
    return true;
}

// Only builds the text. The list is kept by hand, so an option added to the parser needs a line
// here too.
std::string AppOptionsUsage(const std::string& program) {
    return "usage: " + program + " [options]\n"
           "  --headless             run without a window or sound (nothing is drawn)\n"
           "  --frames N             quit after N frames\n"
           "  --seed S               seed of the random source\n"
           "  --data-dir DIR         keep the save in DIR/prefs.db\n"
           "  --scene I              start at scene build index I (0 boot, 1 menu, 2 battle)\n"
           "  --fixed-dt S           fixed frame time in seconds; frames run as fast as they can\n"
           "  --screenshot FILE      write the last frame as PNG before quitting\n"
           "  --opened-from CHANNEL  start as if opened from a notification channel\n"
           "  --autoplay             bots play the menu and the player's side of each fight\n"
           "  --hero N, --enemy N    the player's and the opponent's hero of a --scene 2 fight\n"
           "  --help                 show this help\n";
}

}  // namespace ae
