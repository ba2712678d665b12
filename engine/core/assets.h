#pragma once
// Assets loaded by path from the assets folder.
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
    // The parsed file, or nullptr with a log line naming the path when missing, malformed or
    // nested too deeply (ParseJson).
    // Results are cached by path.
    static std::shared_ptr<const Json> LoadJson(const std::string& path);
    static std::optional<std::string> ReadText(const std::string& path);
    static void ClearCache();
};

}  // namespace ae
