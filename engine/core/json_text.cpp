/*
 * Scans the text once for its bracket depth, then hands it to nlohmann::json with exceptions
 * turned off. Both refusals therefore reach the caller as nullopt, with a reason if it passed a
 * string for one.
 */
#include "engine/core/json_text.h"

#include "engine/core/log.h"

namespace ae {

namespace {
// The deepest nesting of arrays and objects, counted outside strings; stops once past limit.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped whatever it is, so an escaped quote does
            // not end the string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) break;
        } else if (c == ']' || c == '}') {
            // A stray closer takes depth below zero; the parser then rejects such text.
            --depth;
        }
    }
    return deepest;
}
}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error, int maxDepth) {
    if (NestingDepth(text, maxDepth) > maxDepth) {
        if (error) *error = Str("nests deeper than ", maxDepth, " levels");
        return std::nullopt;
    }
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "is not valid JSON";
        return std::nullopt;
    }
    return j;
}

}  // namespace ae
