#pragma once
// Opening an outside link. Only http and https links are handed to the system (SDL_OpenURL, which
// starts the desktop's opener directly, never through a shell); a store link ("market://") is
// logged, since this device has no store; anything else is refused.
#include <functional>
#include <string>

namespace ae {

enum class LinkResult { Opened, Logged, Refused, Failed };

class Links {
public:
    static LinkResult Open(const std::string& url);
    // Whether a text is an http or https link that may be handed to the system.
    static bool IsWebLink(const std::string& url);
    // Tests: replaces the system opener (nullptr restores it). The opener returns success.
    static void SetOpener(std::function<bool(const std::string&)> opener);
};

}  // namespace ae
