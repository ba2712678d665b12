#pragma once
// The one way the game reads JSON text: files, stored values and settings alike. Nesting deeper
// than a limit is refused before parsing, so no input can exhaust the stack of the code that
// walks, copies or prints the result.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ae {

using Json = nlohmann::json;

// Far deeper than any file of the game needs (hero assets nest 5 levels, skeletons 8).
inline constexpr int kMaxJsonDepth = 64;

// The parsed text, or nullopt with the reason in *error: "is not valid JSON" or "nests deeper
// than 64 levels".
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr, int maxDepth = kMaxJsonDepth);

}  // namespace ae
