/*
 * Sorts a link before anything reaches the system: store links are only logged, whatever fails the
 * web link check is refused, and the rest goes to the opener. SystemOpen does the opening unless
 * SetOpener has installed a replacement, and the opener's boolean decides between Opened and
 * Failed.
 */
#include "engine/device/links.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/log.h"

namespace ae {
namespace {
std::function<bool(const std::string&)> g_opener;

// The prefix must be lower case: only the characters of s are folded before comparing.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool SystemOpen(const std::string& url) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        Log::Info(Str("No display: link not opened: ", url));
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warn(Str("Could not open link ", url, ": ", SDL_GetError()));
        return false;
    }
    return true;
}
}  // namespace

bool Links::IsWebLink(const std::string& url) {
    if (url.size() > 2048) return false;
    std::size_t hostStart;
    if (StartsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (StartsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/') return false;  // no host
    // Read as unsigned so that UTF-8 bytes above 0x7f pass; as negative chars they would be
    // refused.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
    return true;
}

LinkResult Links::Open(const std::string& url) {
    if (StartsWithNoCase(url, "market://")) {
        Log::Info(Str("Store link (no store on this device): ", url));
        return LinkResult::Logged;
    }
    if (!IsWebLink(url)) {
        Log::Warn(Str("Refused to open a link that is not http or https: \"", url.substr(0, 200), "\""));
        return LinkResult::Refused;
    }
    bool ok = g_opener ? g_opener(url) : SystemOpen(url);
    return ok ? LinkResult::Opened : LinkResult::Failed;
}

void Links::SetOpener(std::function<bool(const std::string&)> opener) { g_opener = std::move(opener); }

}  // namespace ae
