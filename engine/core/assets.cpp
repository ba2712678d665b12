#include "engine/core/assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace ae {
namespace {
std::string g_root;
std::string g_generatedRoot;
std::map<std::string, std::shared_ptr<const Json>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Json>> c;
    return c;
}
std::string FindRoot() {
    if (const char* e = std::getenv("AURA_ASSETS"); e && *e) return e;
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (auto d = exe.parent_path(); !d.empty() && d != d.root_path(); d = d.parent_path())
            if (fs::is_directory(d / "assets" / "HeroV3s", ec) || fs::is_directory(d / "assets" / "skeletons", ec))
                return (d / "assets").string();
    }
    if (fs::is_directory("assets", ec)) return fs::absolute("assets").string();
#ifdef AURA_SOURCE_ASSETS
    return AURA_SOURCE_ASSETS;
#else
    return "assets";
#endif
}
std::string FindGeneratedRoot() {
    if (const char* e = std::getenv("AURA_GENERATED_ASSETS"); e && *e) return e;
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && fs::is_directory(exe.parent_path() / "assets" / "sounds", ec))
        return (exe.parent_path() / "assets").string();
#ifdef AURA_GENERATED_ASSETS
    if (fs::is_directory(AURA_GENERATED_ASSETS, ec)) return AURA_GENERATED_ASSETS;
#endif
    return Assets::Root();
}
}  // namespace

const std::string& Assets::GeneratedRoot() {
    if (g_generatedRoot.empty()) g_generatedRoot = FindGeneratedRoot();
    return g_generatedRoot;
}

void Assets::SetGeneratedRoot(const std::string& dir) { g_generatedRoot = dir; }

const std::string& Assets::Root() {
    if (g_root.empty()) g_root = FindRoot();
    return g_root;
}

void Assets::SetRoot(const std::string& dir) {
    g_root = dir;
    ClearCache();
}

std::string Assets::FullPath(const std::string& path) { return (fs::path(Root()) / path).string(); }

bool Assets::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(FullPath(path), ec);
}

std::optional<std::string> Assets::ReadText(const std::string& path) {
    std::ifstream in(FullPath(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::shared_ptr<const Json> Assets::LoadJson(const std::string& path) {
    std::string p = path;
    if (fs::path(p).extension().empty()) p += ".json";
    auto& cache = Cache();
    if (auto it = cache.find(p); it != cache.end()) return it->second;
    auto text = ReadText(p);
    if (!text) {
        Log::Error(Str("Asset missing: ", FullPath(p)));
        return nullptr;
    }
    std::string why;
    auto j = ParseJson(*text, &why);
    if (!j) {
        Log::Error(Str("Asset ", why, ": ", FullPath(p)));
        return nullptr;
    }
    auto sp = std::make_shared<const Json>(std::move(*j));
    cache[p] = sp;
    return sp;
}

void Assets::ClearCache() { Cache().clear(); }

}  // namespace ae
