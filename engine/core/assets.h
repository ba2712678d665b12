#pragma once
// Assets loaded by path from the assets folder.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/json_text.h"

namespace ae {

class Assets {
public:
    // The assets folder: AURA_ASSETS, else ./assets beside the program or the working folder,
    // else the source tree's.
    static const std::string& Root();
    static void SetRoot(const std::string& dir);
    // Files the build generates (sound clips): AURA_GENERATED_ASSETS, else "assets" beside the
    // program, else the build tree's; Root() when none of these exists.
    static const std::string& GeneratedRoot();
    static void SetGeneratedRoot(const std::string& dir);
    // Full path of an asset; ".json" is added to a path without an extension by LoadJson.
    static std::string FullPath(const std::string& path);
    static bool Exists(const std::string& path);
    // The parsed file, or nullptr with a log line naming the path when missing, refused (see
    // ReadText), malformed or nested too deeply (ParseJson).
    // Results are cached by path.
    static std::shared_ptr<const Json> LoadJson(const std::string& path);
    // The whole file; nullopt when it is missing, or (logged with its path) when it is not a
    // regular file (a link to one is followed) or holds more than kMaxTextBytes.
    static std::optional<std::string> ReadText(const std::string& path);

    // The most an asset file may hold; the largest shipped ones are far smaller.
    static constexpr std::uintmax_t kMaxTextBytes = 16u << 20;
    static constexpr std::uintmax_t kMaxSoundBytes = 64u << 20;
    // Why the file at fullPath cannot be read as an asset of at most maxBytes ("a FIFO, not a
    // regular file", "... bytes, above the limit of ..."); empty when it can, "missing" when
    // there is nothing there. Looks without opening, so a FIFO or a device is never waited on.
    static std::string Refusal(const std::string& fullPath, std::uintmax_t maxBytes);
    static void ClearCache();
};

}  // namespace ae
