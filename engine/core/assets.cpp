/*
 * Locates the asset folders, turns relative paths into full ones and loads files as text or parsed
 * JSON. LoadJson looks in a process-wide cache first, then goes through ReadText, which asks
 * Refusal about the path before opening it, and finally parses and stores the result. Both root
 * folders are searched for on first use and then kept in globals until a setter replaces them.
 */
#include "engine/core/assets.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace ae {
namespace {
// Empty means not looked up yet, so setting a root to an empty string makes the next use search
// again.
std::string g_root;
std::string g_generatedRoot;
// A function-local static is built on first call, so the cache is usable even while other globals
// are still being initialised.
std::map<std::string, std::shared_ptr<const Json>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Json>> c;
    return c;
}
std::string FindRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* e = std::getenv("AURA_ASSETS"); e && *e) return e;
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Climbs from the program's folder towards the filesystem root, which itself is not tried:
        // for /a/b/bin/game it looks in /a/b/bin, /a/b and /a. Either known subfolder is enough to
        // accept a candidate.
        for (auto d = exe.parent_path(); !d.empty() && d != d.root_path(); d = d.parent_path())
            if (fs::is_directory(d / "assets" / "HeroV3s", ec) || fs::is_directory(d / "assets" / "skeletons", ec))
                return (d / "assets").string();
    }
    // Made absolute so that a later change of working directory does not move the root.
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
    // Only the program's own folder is tried here, without climbing as FindRoot does, and it must
    // contain a sounds subfolder.
    if (!ec && fs::is_directory(exe.parent_path() / "assets" / "sounds", ec))
        return (exe.parent_path() / "assets").string();
#ifdef AURA_GENERATED_ASSETS
    if (fs::is_directory(AURA_GENERATED_ASSETS, ec)) return AURA_GENERATED_ASSETS;
#endif
    // The caller stores this result, so a later SetRoot does not change the generated root.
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
    // Cache keys do not include the root, so without this a path already loaded would keep
    // returning the document from the old folder.
    ClearCache();
}

// Joining with an absolute path yields that path alone, so absolute paths bypass the root.
std::string Assets::FullPath(const std::string& path) { return (fs::path(Root()) / path).string(); }

bool Assets::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(FullPath(path), ec);
}

namespace {
const char* KindName(fs::file_type t) {
    switch (t) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::character: return "a character device";
    case fs::file_type::block: return "a block device";
    case fs::file_type::socket: return "a socket";
    case fs::file_type::symlink: return "a broken link";
    default: return "not a file";
    }
}

std::string TooLarge(std::uintmax_t size, std::uintmax_t maxBytes) {
    return Str(size, " bytes, above the limit of ", maxBytes);
}
}  // namespace

std::string Assets::Refusal(const std::string& fullPath, std::uintmax_t maxBytes) {
    std::error_code ec;
    fs::file_status st = fs::status(fullPath, ec);  // follows links
    // Tested before ec, because a path that does not exist may also set the error code.
    if (st.type() == fs::file_type::not_found) {
        // A link to nowhere is not missing, it is broken.
        fs::file_status link = fs::symlink_status(fullPath, ec);
        return link.type() == fs::file_type::symlink ? KindName(fs::file_type::symlink) : "missing";
    }
    if (ec) return ec.message();
    if (st.type() != fs::file_type::regular) return Str(KindName(st.type()), ", not a regular file");
    std::uintmax_t size = fs::file_size(fullPath, ec);
    if (ec) return ec.message();
    if (size > maxBytes) return TooLarge(size, maxBytes);
    return "";
}

std::optional<std::string> Assets::ReadText(const std::string& path) {
    const std::string full = FullPath(path);
    auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        Log::Error(Str("Asset refused: ", full, " (", why, ")"));
        return std::nullopt;
    };
    std::string why = Refusal(full, kMaxTextBytes);
    // Returned without a log line; LoadJson reports a missing file itself, and other callers can
    // treat it as optional.
    if (why == "missing") return std::nullopt;
    if (!why.empty()) return refuse(why);
#ifdef _WIN32
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    char buf[65536];
    // The last, short block makes read fail but still leaves its bytes in gcount, so the second
    // test keeps the file's tail.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxTextBytes) return refuse(Str("more than the limit of ", kMaxTextBytes, " bytes"));
    }
    return text;
#else
    // Opened without waiting (the file may have been swapped for a FIFO since the look) and
    // checked again on the open file; the read stops at the limit, whatever the file claims.
    int fd = ::open(full.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refuse(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse("not a regular file");
    }
    std::string text;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A read interrupted by a signal is retried and does not count as a failure.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The text is taken before close, which may overwrite errno.
            std::string err = std::strerror(errno);
            ::close(fd);
            return refuse(err);
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        // Checked after each block, so the buffer exceeds the limit by less than one block before
        // reading stops; a file of exactly the limit is accepted.
        if (text.size() > kMaxTextBytes) {
            ::close(fd);
            return refuse(Str("more than the limit of ", kMaxTextBytes, " bytes"));
        }
    }
    ::close(fd);
    return text;
#endif
}

std::shared_ptr<const Json> Assets::LoadJson(const std::string& path) {
    std::string p = path;
    // Done before the cache lookup, so "HeroV3s/Hero_3" and "HeroV3s/Hero_3.json" share one entry.
    if (fs::path(p).extension().empty()) p += ".json";
    auto& cache = Cache();
    if (auto it = cache.find(p); it != cache.end()) return it->second;
    auto text = ReadText(p);
    if (!text) {
        // ReadText has already logged every refusal except a missing file, so Refusal is asked
        // again to tell that case apart.
        if (Refusal(FullPath(p), kMaxTextBytes) == "missing") Log::Error(Str("Asset missing: ", FullPath(p)));
        return nullptr;
    }
    std::string why;
    auto j = ParseJson(*text, &why);
    if (!j) {
        Log::Error(Str("Asset ", why, ": ", FullPath(p)));
        return nullptr;
    }
    auto sp = std::make_shared<const Json>(std::move(*j));
    // Only successes are stored; a file that was missing or malformed is tried again on the next
    // call.
    cache[p] = sp;
    return sp;
}

// Documents still held through a shared_ptr survive this; only the cache's own references are
// dropped.
void Assets::ClearCache() { Cache().clear(); }

}  // namespace ae
