/*
 * Turns a JSON description of bones, slots, skins and animations into a SkeletonData, then answers
 * lookups and samples keys from it. Load completes the path, tries a cache, and then either copies
 * another skeleton named by 'rig' or calls FromJson, which runs one SkeletonParser. Build reads
 * bones, slots, skins and animations in that order, because later sections are resolved to indices
 * in earlier ones. Shapes become polygon points while they are parsed, and keys are sorted by
 * time, which the SampleKeys overloads rely on. Broken structure gives a null result, while
 * unknown bones or slots in animations and skins are skipped with a warning.
 */
#include "engine/anim/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/core/log.h"
#include "engine/render/geometry.h"

namespace ae {

namespace Range = AssetRanges;

// ---- curves and sampling

float ApplyCurve(CurveType c, float u) {
    // Clamping first keeps the result within 0 to 1 for every curve, so interpolation cannot
    // overshoot either key.
    u = Clamp01(u);
    switch (c) {
        case CurveType::Linear: return u;
        // A constant 0 holds the earlier key's value for the whole interval; the jump happens when
        // sampling reaches the next key.
        case CurveType::Stepped: return 0;
        // Smoothstep, flat at both ends: u = 0.25 gives 0.0625 * 2.5 = 0.156, and u = 0.5 gives
        // 0.5.
        case CurveType::Ease: return u * u * (3 - 2 * u);
        case CurveType::EaseIn: return u * u;
        case CurveType::EaseOut: return 1 - (1 - u) * (1 - u);
    }
    // Reached only for a value outside the listed curves, which then behaves as linear.
    return u;
}

namespace {
// Index of the last key at or before t (keys sorted, t inside the key range).
template <class K>
std::size_t KeyBefore(const std::vector<K>& keys, float t) {
    // upper_bound finds the first key strictly later than t, so the one before it is the answer.
    // With key times 0, 1, 1, 2 and t = 1 it stops at index 3 and returns 2, the last of the equal
    // keys. A t before the first key would wrap the subtraction below zero, so callers must rule
    // that out.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const K& k) { return v < k.time; });
    return static_cast<std::size_t>(it - keys.begin()) - 1;
}
// Shared sampler behind the float, vector and colour overloads. Outside the key range it holds the
// first or last value, and with no keys it returns none. Keys must be sorted by time, as
// SkeletonParser::Keys leaves them.
template <class K, class V, class L>
V Sample(const std::vector<K>& keys, float t, V none, L lerp) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The two range checks above ensure that t lies strictly between the first and last key, so
    // both i and i + 1 are valid indices.
    std::size_t i = KeyBefore(keys, t);
    const K& a = keys[i];
    const K& b = keys[i + 1];
    float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1.f;
    // The curve of the earlier key shapes the interval up to the next one, so the curve on the
    // last key has no effect.
    return lerp(a.value, b.value, ApplyCurve(a.curve, u));
}
}  // namespace

// With no keys the result is 0, the same value a float key gets when its "value" is left out.
float SampleKeys(const std::vector<FloatKey>& keys, float t) {
    return Sample(keys, t, 0.f, [](float a, float b, float u) { return a + (b - a) * u; });
}
Vec2 SampleKeys(const std::vector<Vec2Key>& keys, float t) {
    return Sample(keys, t, Vec2{0, 0}, [](Vec2 a, Vec2 b, float u) { return Vec2::Lerp(a, b, u); });
}
// White stands in when there are no keys, matching the default for a colour key without a "color".
Color SampleKeys(const std::vector<ColorKey>& keys, float t) {
    return Sample(keys, t, Color::White(), [](Color a, Color b, float u) { return Color::Lerp(a, b, u); });
}
// Booleans are never blended: each value holds until the next key's time. No keys means true, and
// a time before the first key takes the first key's value.
bool SampleKeys(const std::vector<BoolKey>& keys, float t) {
    if (keys.empty()) return true;
    if (t <= keys.front().time) return keys.front().value;
    // No check for the end is needed here, because past the last key KeyBefore returns the last
    // index.
    return keys[KeyBefore(keys, t)].value;
}

// ---- tessellation

namespace {
// Point counts trade smoothness for size: an ellipse has 28 points, a capsule 2 * (10 + 1) = 22
// and a rounded box 4 * (5 + 1) = 24.
constexpr int kCircleSegments = 28;
constexpr int kCapSegments = 10;
constexpr int kCornerSegments = 5;

// Shoelace formula: positive for counter-clockwise order with y pointing up, negative for
// clockwise. The points (0,0), (2,0), (0,2) sum to 4 and give an area of 2. An empty list gives 0,
// since the loop, and with it the modulo by n, never runs.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Only a negative area triggers the reversal, so a degenerate polygon of zero area keeps its
// order.
void MakeCcw(std::vector<Vec2>& p) {
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
}

// Rotates about the shape's own origin first and then moves it, so the offset itself is not turned
// by the rotation.
void Place(std::vector<Vec2>& pts, Vec2 offset, float rotation) {
    for (auto& p : pts) p = Rotate(p, rotation) + offset;
}

// Points run counter-clockwise from angle 0 and the first is not repeated at the end; the polygon
// closes implicitly. Radii must not be negative, or the winding could flip, which is why
// Tessellate passes absolute scales.
std::vector<Vec2> Ellipse(float rx, float ry) {
    std::vector<Vec2> out;
    out.reserve(kCircleSegments);
    for (int i = 0; i < kCircleSegments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / kCircleSegments;
        out.push_back({std::cos(a) * rx, std::sin(a) * ry});
    }
    return out;
}

// The start cap is centred on the origin with radius r1 and the end cap on (len, 0) with radius
// r2. No points are added for the sides: they are the edges joining the last point of one cap to
// the first of the other. The order is counter-clockwise.
std::vector<Vec2> Capsule(float len, float r1, float r2) {
    std::vector<Vec2> out;
    for (int i = 0; i <= kCapSegments; ++i) {  // end cap, -90 to 90 degrees
        float a = -kPi / 2 + kPi * static_cast<float>(i) / kCapSegments;
        out.push_back({len + std::cos(a) * r2, std::sin(a) * r2});
    }
    for (int i = 0; i <= kCapSegments; ++i) {  // start cap, 90 to 270 degrees
        float a = kPi / 2 + kPi * static_cast<float>(i) / kCapSegments;
        out.push_back({std::cos(a) * r1, std::sin(a) * r1});
    }
    return out;
}

// Box centred on the origin, counter-clockwise from the lower right corner. The corner radius is
// limited to half the shorter side so that opposite arcs cannot overlap: a 4 by 2 box asking for 3
// gets 1.
std::vector<Vec2> RoundedBox(float w, float h, float c) {
    c = std::clamp(c, 0.f, std::min(w, h) * 0.5f);
    float hx = w * 0.5f, hy = h * 0.5f;
    // With practically no radius, each arc would collapse into six coincident points, so four
    // plain corners are returned instead.
    if (c <= 1e-5f) return {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    std::vector<Vec2> out;
    // The order of the centres must match the start angles below: lower right begins at -90
    // degrees, upper right at 0, upper left at 90 and lower left at 180.
    const Vec2 centres[4] = {{hx - c, -hy + c}, {hx - c, hy - c}, {-hx + c, hy - c}, {-hx + c, -hy + c}};
    for (int k = 0; k < 4; ++k) {
        float start = -kPi / 2 + static_cast<float>(k) * kPi / 2;
        for (int i = 0; i <= kCornerSegments; ++i) {
            float a = start + (kPi / 2) * static_cast<float>(i) / kCornerSegments;
            out.push_back(centres[k] + Vec2{std::cos(a) * c, std::sin(a) * c});
        }
    }
    return out;
}

// Grows a counter-clockwise polygon outward by w (mitred, with long spikes cut short).
std::vector<Vec2> Grow(const std::vector<Vec2>& p, float w) {
    std::size_t n = p.size();
    std::vector<Vec2> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
        Vec2 e0 = (cur - prev).Normalized(), e1 = (next - cur).Normalized();
        // For a counter-clockwise polygon, turning an edge direction clockwise by a quarter gives
        // its outward normal. With clockwise input these would point inward and the shape would
        // shrink.
        Vec2 n0{e0.y, -e0.x}, n1{e1.y, -e1.x};
        Vec2 m = (n0 + n1).Normalized();
        // When the polygon doubles back on itself the two normals cancel and their sum has no
        // usable direction, so the first edge's normal is taken instead.
        if (m.SqrLength() < 0.5f) m = n0;
        // d is the cosine of the angle between the mitre and an edge normal, so w / d along the
        // mitre moves both edges out by exactly w. A right-angled corner has d = 0.707 and moves
        // by 1.414 * w.
        float d = Vec2::Dot(m, n0);
        // The 0.2 threshold avoids dividing by a tiny or negative d. The cap below it holds every
        // corner to 3 * w, which takes effect once d drops under a third.
        float len = d > 0.2f ? w / d : w * 5.f;
        out[i] = cur + m * std::min(len, w * 3.f);
    }
    return out;
}
}  // namespace

static void Tessellate(ShapeData& s);

// Rebuilds the points and then derives their keys, in that order, so the keys describe the current
// outlines. A list with fewer than three points, such as the empty lists of a text shape, gets key
// 0.
static void TessellateAndKey(ShapeData& s) {
    Tessellate(s);
    s.fillKey = s.fillPoints.size() >= 3 ? OutlineKey(s.fillPoints) : 0;
    s.outlineKey = s.outlinePoints.size() >= 3 ? OutlineKey(s.outlinePoints) : 0;
}

// Fills both point lists from the shape's parameters, discarding earlier results. outlinePoints is
// a larger copy of the shape rather than a ring, and it stays empty when the outline width is zero
// or negative.
static void Tessellate(ShapeData& s) {
    s.fillPoints.clear();
    s.outlinePoints.clear();
    float w = std::max(0.f, s.outlineWidth);
    switch (s.kind) {
        case ShapeKind::Circle: {
            // Absolute scales keep a mirrored circle counter-clockwise. The outline width is added
            // after scaling, so the border is equally wide on both axes at their ends.
            float rx = s.radius * std::fabs(s.scale.x), ry = s.radius * std::fabs(s.scale.y);
            s.fillPoints = Ellipse(rx, ry);
            if (w > 0) s.outlinePoints = Ellipse(rx + w, ry + w);
            break;
        }
        case ShapeKind::Capsule:
            s.fillPoints = Capsule(s.length, s.radius, s.radius2);
            if (w > 0) s.outlinePoints = Capsule(s.length, s.radius + w, s.radius2 + w);
            break;
        case ShapeKind::Box:
            s.fillPoints = RoundedBox(s.size.x, s.size.y, s.corner);
            // The width is added on both sides, hence 2 * w, while the corner grows by w to keep
            // the arcs concentric. A 4 by 2 box with corner 0.5 and w = 0.1 gets a 4.2 by 2.2
            // outline with corner 0.6.
            if (w > 0) s.outlinePoints = RoundedBox(s.size.x + 2 * w, s.size.y + 2 * w, s.corner + w);
            break;
        case ShapeKind::Polygon: {
            // Works on a copy so that s.points keeps the coordinates as they were read.
            std::vector<Vec2> pts = s.points;
            for (auto& p : pts) p = p * s.scale;
            // Winding is settled after scaling, because a negative scale on one axis mirrors the
            // points and reverses their order. Grow needs the counter-clockwise result, and the
            // rotation in Place does not change it.
            MakeCcw(pts);
            Place(pts, s.offset, s.rotation);
            s.fillPoints = pts;
            if (w > 0) s.outlinePoints = Grow(pts, w);
            return;  // already placed
        }
        // Text has no polygon, so both lists stay empty.
        case ShapeKind::Text: return;
    }
    Place(s.fillPoints, s.offset, s.rotation);
    Place(s.outlinePoints, s.offset, s.rotation);
}

// ---- parsing

struct SkeletonParser {
    std::string source;
    // Empty means no failure so far. Only the first message is kept, since it is the closest to
    // the cause.
    std::string error;
    // Collected here rather than logged at once; FromJson writes them out only if the whole
    // skeleton is accepted.
    std::vector<std::string> warnings;

    // Returning false lets a caller record the message and leave in one statement. Build uses it
    // with a comma operator to return a null pointer instead.
    bool Fail(const std::string& what) {
        if (error.empty()) error = what;
        return false;
    }
    void Warn(const std::string& what) { warnings.push_back(what); }

    // A number out of its range or of the wrong type is logged and leaves out as it was.
    bool Num(const Json& j, const char* key, float& out, const std::string& where, AssetRange range) {
        // The current content of out is passed in as the fallback, so callers must set their
        // default before the call. The constant true lets number reads be chained with readers
        // that can fail.
        out = AssetReader(j, source, where).Float(key, out, range);
        return true;
    }
    bool Text(const Json& j, const char* key, std::string& out, const std::string& where) {
        auto it = j.find(key);
        // A missing key and an explicit null are treated alike: out keeps its default. Any other
        // non-text value fails the load, unlike a bad number.
        if (it == j.end() || it->is_null()) return true;
        if (!it->is_string()) return Fail(Str(where, ": '", key, "' is not text"));
        out = it->get<std::string>();
        return true;
    }
    bool Bool(const Json& j, const char* key, bool& out, const std::string& where) {
        // As in Num, the value already in out is the fallback, and the result is always true.
        out = AssetReader(j, source, where).Bool(key, out);
        return true;
    }
    bool ColorLiteral(const Json& j, const char* key, Color& out, const std::string& where) {
        std::string t;
        if (!Text(j, key, t, where)) return false;
        // An absent or empty text keeps the caller's default colour; only text that does not parse
        // is an error.
        if (t.empty()) return true;
        auto c = ParseColor(t);
        if (!c) return Fail(Str(where, ": '", key, "' is not a colour: ", t));
        out = *c;
        return true;
    }
    // Reads either a colour or a palette reference: "$hair" stores the key "hair", to be looked up
    // later, while any other text must parse as a colour. Whether the key exists is checked at the
    // end of the skins step in Build, and only with a warning.
    bool ColorOrKey(const Json& j, const char* key, ColorRef& out, const std::string& where) {
        std::string t;
        if (!Text(j, key, t, where)) return false;
        if (t.empty()) return true;
        if (t[0] == '$') {
            out.key = t.substr(1);
            return true;
        }
        auto c = ParseColor(t);
        if (!c) return Fail(Str(where, ": '", key, "' is not a colour or a $palette key: ", t));
        // A non-empty key marks a palette reference, so it must be emptied for the literal to
        // count as one.
        out.key.clear();
        out.literal = *c;
        return true;
    }
    bool Curve(const Json& j, CurveType& out, const std::string& where) {
        std::string t;
        if (!Text(j, "curve", t, where)) return false;
        // A key without a curve is linear. An unknown name fails the load instead of falling back.
        if (t.empty() || t == "linear") out = CurveType::Linear;
        else if (t == "stepped") out = CurveType::Stepped;
        else if (t == "ease") out = CurveType::Ease;
        else if (t == "easeIn") out = CurveType::EaseIn;
        else if (t == "easeOut") out = CurveType::EaseOut;
        else return Fail(Str(where, ": unknown curve '", t, "'"));
        return true;
    }
    bool Time(const Json& j, float& t, const std::string& where) {
        // A key with no time, or with one that is rejected, sits at 0.
        t = 0;
        return Num(j, "time", t, where, Range::kTime);
    }

    // Adds to the map and overwrites entries that are already there, which lets a rig reference
    // replace inherited colours. A failure can leave some entries added, so callers discard the
    // target when this returns false.
    bool Palette(const Json& j, std::map<std::string, Color>& out, const std::string& where) {
        if (j.is_null()) return true;
        if (!j.is_object()) return Fail(Str(where, ": palette is not an object"));
        for (auto& [k, v] : j.items()) {
            if (!v.is_string()) return Fail(Str(where, ": palette '", k, "' is not text"));
            auto c = ParseColor(v.get<std::string>());
            if (!c) return Fail(Str(where, ": palette '", k, "' is not a colour"));
            out[k] = *c;
        }
        return true;
    }

    // Reads one shape and tessellates it at once. Fields are read whatever the type, so a value
    // the type does not use is still checked.
    bool Shape(const Json& j, ShapeData& s, const std::string& where) {
        if (!j.is_object()) return Fail(Str(where, ": a shape is not an object"));
        std::string type;
        if (!Text(j, "type", type, where)) return false;
        if (type == "circle") s.kind = ShapeKind::Circle;
        else if (type == "capsule") s.kind = ShapeKind::Capsule;
        else if (type == "polygon") s.kind = ShapeKind::Polygon;
        else if (type == "box") s.kind = ShapeKind::Box;
        else if (type == "text") s.kind = ShapeKind::Text;
        else return Fail(Str(where, ": unknown shape type '", type, "'"));
        // These locals hold the defaults, scale 1 and size 0, until they are stored as vectors
        // further down.
        float sx = 1, sy = 1, wdt = 0, hgt = 0;
        bool ok = Num(j, "x", s.offset.x, where, Range::kOffset) && Num(j, "y", s.offset.y, where, Range::kOffset) &&
                  Num(j, "rotation", s.rotation, where, Range::kAngle) &&
                  Num(j, "radius", s.radius, where, Range::kSize) && Num(j, "length", s.length, where, Range::kSize) &&
                  Num(j, "width", wdt, where, Range::kSize) && Num(j, "height", hgt, where, Range::kSize) &&
                  Num(j, "corner", s.corner, where, Range::kSize) &&
                  Num(j, "scaleX", sx, where, Range::kSignedScale) && Num(j, "scaleY", sy, where, Range::kSignedScale) &&
                  Num(j, "outlineWidth", s.outlineWidth, where, Range::kSize) &&
                  Num(j, "size", s.textSize, where, Range::kSize) &&
                  Text(j, "text", s.text, where) && Bool(j, "bold", s.bold, where) &&
                  ColorOrKey(j, "fill", s.fill, where) && ColorOrKey(j, "outline", s.outline, where);
        if (!ok) return false;
        // The second radius defaults to the first, so this must follow the reading of "radius": a
        // capsule with radius 5 and no radius2 gets 5 at both ends.
        s.radius2 = s.radius;
        if (!Num(j, "radius2", s.radius2, where, Range::kSize)) return false;
        s.size = {wdt, hgt};
        s.scale = {sx, sy};
        if (s.kind == ShapeKind::Polygon) {
            auto it = j.find("points");
            if (it == j.end() || !it->is_array()) return Fail(Str(where, ": polygon without points"));
            const Json& pts = *it;
            // Either [x, y, x, y...] or [[x, y], ...].
            if (!pts.empty() && pts[0].is_array()) {
                for (auto& p : pts) {
                    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                        return Fail(Str(where, ": a polygon point is not [x, y]"));
                    s.points.push_back({p[0].get<float>(), p[1].get<float>()});
                }
            } else {
                if (pts.size() % 2) return Fail(Str(where, ": odd number of polygon coordinates"));
                for (std::size_t i = 0; i < pts.size(); i += 2) {
                    if (!pts[i].is_number() || !pts[i + 1].is_number())
                        return Fail(Str(where, ": a polygon coordinate is not a number"));
                    s.points.push_back({pts[i].get<float>(), pts[i + 1].get<float>()});
                }
            }
            if (s.points.size() < 3) return Fail(Str(where, ": polygon with fewer than 3 points"));
            // Array elements bypass Num, so the range is checked by hand, before scaling. Writing
            // the test as a negated "within range" also rejects NaN, for which every comparison is
            // false.
            for (Vec2 p : s.points)
                if (!(std::fabs(p.x) <= Range::kOffset.max && std::fabs(p.y) <= Range::kOffset.max))
                    return Fail(Str(where, ": a polygon coordinate is outside [", Range::kOffset.min, ", ",
                                    Range::kOffset.max, "]"));
        }
        TessellateAndKey(s);
        return true;
    }

    // Accepts a single shape object or an array of shapes. Null succeeds and leaves the list
    // empty.
    bool Shapes(const Json& j, std::vector<ShapeData>& out, const std::string& where) {
        if (j.is_null()) return true;  // explicitly empty
        if (j.is_array()) {
            for (std::size_t i = 0; i < j.size(); ++i) {
                ShapeData s;
                if (!Shape(j[i], s, Str(where, "[", i, "]"))) return false;
                out.push_back(std::move(s));
            }
            return true;
        }
        ShapeData s;
        if (!Shape(j, s, where)) return false;
        out.push_back(std::move(s));
        return true;
    }

    template <class K, class F>
    bool Keys(const Json& j, std::vector<K>& out, const std::string& where, F readValue) {
        if (!j.is_array()) return Fail(Str(where, ": keys are not an array"));
        for (std::size_t i = 0; i < j.size(); ++i) {
            const Json& k = j[i];
            std::string w = Str(where, "[", i, "]");
            if (!k.is_object()) return Fail(Str(w, ": not an object"));
            K key{};
            if (!Time(k, key.time, w) || !readValue(k, key, w)) return false;
            out.push_back(key);
        }
        // A stable sort keeps keys with equal times in file order, so of two keys at the same time
        // the later one in the file applies from that moment.
        std::stable_sort(out.begin(), out.end(), [](const K& a, const K& b) { return a.time < b.time; });
        return true;
    }

    // Resolves names against d, whose bones and slots must already be complete, since the channel
    // masks are sized from them and indexed by bone and slot.
    bool Animation(const SkeletonData& d, const std::string& name, const Json& j, AnimationData& a) {
        std::string where = Str("animations.", name);
        if (!j.is_object()) return Fail(Str(where, ": not an object"));
        a.name = name;
        a.boneChannels.assign(d.bones.size(), 0);
        a.slotChannels.assign(d.slots.size(), 0);
        float maxTime = 0;
        // Gathers the latest time over all timelines and events, as the fallback duration.
        auto seen = [&](float t) { maxTime = std::max(maxTime, t); };
        if (auto it = j.find("bones"); it != j.end()) {
            if (!it->is_object()) return Fail(Str(where, ": 'bones' is not an object"));
            for (auto& [boneName, tl] : it->items()) {
                int b = d.FindBone(boneName);
                std::string w = Str(where, ".bones.", boneName);
                // An animation may name bones this skeleton lacks; their timelines are dropped and
                // the rest still loads.
                if (b < 0) {
                    Warn(Str(w, ": no such bone, skipped"));
                    continue;
                }
                if (!tl.is_object()) return Fail(Str(w, ": not an object"));
                BoneTimeline t;
                t.bone = b;
                auto readFloat = [&](const Json& k, FloatKey& key, const std::string& kw) {
                    key.value = 0;
                    return Num(k, "value", key.value, kw, Range::kAngle) && Curve(k, key.curve, kw);
                };
                // Makes a reader for vector keys whose missing axes take def: 0 for translate, 1
                // for scale. A scale key with only x = 2 becomes (2, 1). The default also selects
                // the permitted range.
                auto readVec = [&](float def) {
                    // def is captured by copy because it is a parameter of the outer lambda and is
                    // gone by the time the returned reader runs.
                    return [&, def](const Json& k, Vec2Key& key, const std::string& kw) {
                        key.value = {def, def};
                        AssetRange range = def == 0.f ? Range::kOffset : Range::kSignedScale;
                        return Num(k, "x", key.value.x, kw, range) && Num(k, "y", key.value.y, kw, range) &&
                               Curve(k, key.curve, kw);
                    };
                };
                if (auto r = tl.find("rotate"); r != tl.end() && !Keys(*r, t.rotate, Str(w, ".rotate"), readFloat))
                    return false;
                if (auto r = tl.find("translate");
                    r != tl.end() && !Keys(*r, t.translate, Str(w, ".translate"), readVec(0.f)))
                    return false;
                if (auto r = tl.find("scale"); r != tl.end() && !Keys(*r, t.scale, Str(w, ".scale"), readVec(1.f)))
                    return false;
                // The mask records which channels really have keys, so an empty list sets no bit.
                // back() is the latest time because Keys has sorted the list. This must precede
                // the move of t below.
                if (!t.rotate.empty()) a.boneChannels[b] |= kChanRotate, seen(t.rotate.back().time);
                if (!t.translate.empty()) a.boneChannels[b] |= kChanTranslate, seen(t.translate.back().time);
                if (!t.scale.empty()) a.boneChannels[b] |= kChanScale, seen(t.scale.back().time);
                a.bones.push_back(std::move(t));
            }
        }
        if (auto it = j.find("slots"); it != j.end()) {
            if (!it->is_object()) return Fail(Str(where, ": 'slots' is not an object"));
            for (auto& [slotName, tl] : it->items()) {
                int s = d.FindSlot(slotName);
                std::string w = Str(where, ".slots.", slotName);
                if (s < 0) {
                    Warn(Str(w, ": no such slot, skipped"));
                    continue;
                }
                if (!tl.is_object()) return Fail(Str(w, ": not an object"));
                SlotTimeline t;
                t.slot = s;
                auto readColor = [&](const Json& k, ColorKey& key, const std::string& kw) {
                    // The default has to be set before reading, because ColorLiteral leaves the
                    // value alone when no colour is given.
                    key.value = Color::White();
                    return ColorLiteral(k, "color", key.value, kw) && Curve(k, key.curve, kw);
                };
                auto readBool = [&](const Json& k, BoolKey& key, const std::string& kw) {
                    key.value = true;
                    return Bool(k, "value", key.value, kw);
                };
                if (auto r = tl.find("color"); r != tl.end() && !Keys(*r, t.color, Str(w, ".color"), readColor))
                    return false;
                if (auto r = tl.find("visible"); r != tl.end() && !Keys(*r, t.visible, Str(w, ".visible"), readBool))
                    return false;
                if (!t.color.empty()) a.slotChannels[s] |= kChanColor, seen(t.color.back().time);
                if (!t.visible.empty()) a.slotChannels[s] |= kChanVisible, seen(t.visible.back().time);
                a.slots.push_back(std::move(t));
            }
        }
        if (auto it = j.find("events"); it != j.end()) {
            if (!it->is_array()) return Fail(Str(where, ": 'events' is not an array"));
            for (std::size_t i = 0; i < it->size(); ++i) {
                const Json& e = (*it)[i];
                std::string w = Str(where, ".events[", i, "]");
                if (!e.is_object()) return Fail(Str(w, ": not an object"));
                EventKey ev;
                if (!Time(e, ev.time, w) || !Text(e, "name", ev.name, w) || !Text(e, "data", ev.data, w)) return false;
                if (ev.name.empty()) return Fail(Str(w, ": no name"));
                seen(ev.time);
                a.events.push_back(std::move(ev));
            }
            // Stable as for keys, so events at the same moment keep their order in the file.
            std::stable_sort(a.events.begin(), a.events.end(),
                             [](const EventKey& x, const EventKey& y) { return x.time < y.time; });
        }
        // The last key or event sets the length unless the file gives its own. With rotation
        // ending at 0.8 and an event at 1.2 the default is 1.2; an explicit duration may be longer
        // or shorter.
        a.duration = maxTime;
        return Num(j, "duration", a.duration, where, Range::kTime);
    }

    // Returns null on the first structural error, with the message in error; a half-built skeleton
    // is dropped with d.
    std::shared_ptr<SkeletonData> Build(const Json& j) {
        auto d = std::make_shared<SkeletonData>();
        d->source = source;
        if (!j.is_object()) return Fail("not a JSON object"), nullptr;
        if (!Text(j, "name", d->name, "skeleton") || !Num(j, "defaultMix", d->defaultMix, "", Range::kTime))
            return nullptr;

        auto bones = j.find("bones");
        if (bones == j.end() || !bones->is_array() || bones->empty()) return Fail("no bones"), nullptr;
        for (std::size_t i = 0; i < bones->size(); ++i) {
            const Json& b = (*bones)[i];
            std::string where = Str("bones[", i, "]");
            if (!b.is_object()) return Fail(Str(where, ": not an object")), nullptr;
            BoneData bd;
            std::string parent;
            if (!Text(b, "name", bd.name, where) || !Text(b, "parent", parent, where)) return nullptr;
            if (bd.name.empty()) return Fail(Str("bone ", i, ": no name")), nullptr;
            // FindBone returns the first match, so a second bone of the same name could never be
            // reached by name.
            if (d->FindBone(bd.name) >= 0) return Fail(Str(where, ": defined twice")), nullptr;
            if (!parent.empty()) {
                // Only bones already read are searched, so a parent's index is always lower than
                // its child's: bones[3] can only hang from 0, 1 or 2. This rules out cycles and
                // lets one forward pass visit parents before children.
                bd.parent = d->FindBone(parent);
                if (bd.parent < 0) return Fail(Str(where, ": parent '", parent, "' is not defined before it")), nullptr;
            }
            if (!Num(b, "x", bd.x, where, Range::kOffset) || !Num(b, "y", bd.y, where, Range::kOffset) ||
                !Num(b, "rotation", bd.rotation, where, Range::kAngle) ||
                !Num(b, "scaleX", bd.scaleX, where, Range::kSignedScale) ||
                !Num(b, "scaleY", bd.scaleY, where, Range::kSignedScale) ||
                !Num(b, "length", bd.length, where, Range::kSize))
                return nullptr;
            d->bones.push_back(bd);
        }

        if (auto slots = j.find("slots"); slots != j.end()) {
            if (!slots->is_array()) return Fail("'slots' is not an array"), nullptr;
            for (std::size_t i = 0; i < slots->size(); ++i) {
                const Json& s = (*slots)[i];
                std::string where = Str("slots[", i, "]");
                if (!s.is_object()) return Fail(Str(where, ": not an object")), nullptr;
                SlotData sd;
                std::string bone;
                if (!Text(s, "name", sd.name, where) || !Text(s, "bone", bone, where)) return nullptr;
                if (sd.name.empty()) return Fail(Str("slot ", i, ": no name")), nullptr;
                if (d->FindSlot(sd.name) >= 0) return Fail(Str(where, ": defined twice")), nullptr;
                // Every slot must sit on an existing bone; unlike a bone's parent, this reference
                // is not optional.
                sd.bone = d->FindBone(bone);
                if (sd.bone < 0) return Fail(Str(where, ": no such bone '", bone, "'")), nullptr;
                if (!ColorLiteral(s, "color", sd.color, where) || !Bool(s, "visible", sd.visible, where)) return nullptr;
                d->slots.push_back(sd);
            }
        }

        // Skins: "default" first, then the others by name.
        d->skins.push_back(SkinData{"default", {}, {}});
        if (auto skins = j.find("skins"); skins != j.end()) {
            if (!skins->is_object()) return Fail("'skins' is not an object"), nullptr;
            if (!skins->contains("default")) Warn("no 'default' skin");
            for (auto& [skinName, sj] : skins->items()) {
                std::string where = Str("skins.", skinName);
                if (!sj.is_object()) return Fail(Str(where, ": not an object")), nullptr;
                // Taken anew for each skin and, for a named one, after the push_back, which may
                // reallocate the vector and invalidate older pointers.
                SkinData* skin = &d->skins[0];
                if (skinName != "default") {
                    d->skins.push_back(SkinData{skinName, {}, {}});
                    skin = &d->skins.back();
                }
                if (!Palette(sj.value("palette", Json()), skin->palette, where)) return nullptr;
                if (auto sh = sj.find("shapes"); sh != sj.end()) {
                    if (!sh->is_object()) return Fail(Str(where, ": 'shapes' is not an object")), nullptr;
                    for (auto& [slotName, shapeJson] : sh->items()) {
                        int slot = d->FindSlot(slotName);
                        if (slot < 0) {
                            Warn(Str(where, ": no such slot '", slotName, "', skipped"));
                            continue;
                        }
                        std::vector<ShapeData> shapes;
                        if (!Shapes(shapeJson, shapes, Str(where, ".shapes.", slotName))) return nullptr;
                        // An entry is stored even if the list is empty, so a slot set to null
                        // remains distinct from a slot the skin does not mention.
                        skin->shapes[slot] = std::move(shapes);
                    }
                }
            }
        }
        // Palette keys every shape names should exist in the default palette.
        std::set<std::string> missing;
        for (auto& skin : d->skins)
            for (auto& [slot, shapes] : skin.shapes)
                for (auto& s : shapes)
                    for (const ColorRef* c : {&s.fill, &s.outline})
                        if (!c->key.empty() && !d->skins[0].palette.count(c->key) && !skin.palette.count(c->key))
                            missing.insert(c->key);
        for (auto& k : missing) Warn(Str("palette key '", k, "' is not in the default palette"));

        if (auto anims = j.find("animations"); anims != j.end()) {
            if (!anims->is_object()) return Fail("'animations' is not an object"), nullptr;
            for (auto& [animName, aj] : anims->items()) {
                AnimationData a;
                if (!Animation(*d, animName, aj, a)) return nullptr;
                // The index is the size before the push_back, so it points at the animation added
                // next. Storing an index rather than a pointer keeps the map valid when the vector
                // grows or the whole skeleton is copied.
                d->animIndex_[animName] = static_cast<int>(d->animations.size());
                d->animations.push_back(std::move(a));
            }
        }
        return d;
    }
};

namespace {
// Keyed by path with its extension, so "hero" and "hero.json" share an entry. As a function-local
// static it is created on first use.
std::map<std::string, std::shared_ptr<const SkeletonData>>& DataCache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> c;
    return c;
}

std::string WithExtension(const std::string& path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    // A dot counts only after the last slash: "a.b/hero" becomes "a.b/hero.json", while "hero.v2"
    // is left as it is.
    bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasExt ? path : path + ".json";
}

// Loads one file, following 'rig' references recursively. chain lists the reference files now
// being resolved, so that a loop is detected instead of recursing without end.
std::shared_ptr<const SkeletonData> LoadAt(const std::string& rawPath, std::vector<std::string>& chain) {
    std::string path = WithExtension(rawPath);
    auto& cache = DataCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto json = Assets::LoadJson(path);
    if (!json) return nullptr;  // Assets has logged the path
    std::string full = Assets::FullPath(path);
    std::shared_ptr<const SkeletonData> result;
    if (json->is_object() && json->contains("rig")) {
        // A rig reference: another skeleton with a skin and palette of its own.
        const Json& j = *json;
        std::string rig = j["rig"].is_string() ? j["rig"].get<std::string>() : "";
        // Added before the check so that a file naming itself is caught too. If a.json names b and
        // b names a, the chain is a.json, b.json when a.json turns up again and the load fails.
        chain.push_back(path);
        if (rig.empty() || std::find(chain.begin(), chain.end(), WithExtension(rig)) != chain.end()) {
            Log::Error(Str("Skeleton file ", full, ": 'rig' must name another skeleton file"));
            return nullptr;
        }
        auto base = LoadAt(rig, chain);
        if (!base) {
            Log::Error(Str("Skeleton file ", full, ": its rig '", rig, "' did not load"));
            return nullptr;
        }
        // The base is shared through the cache, so the reference changes a full copy. The copy
        // also inherits the base's default skin and palette overrides, which matters when the base
        // is itself a reference.
        auto copy = std::make_shared<SkeletonData>(*base);
        copy->source = path;
        SkeletonParser p;
        p.source = path;
        if (j.contains("skin")) {
            if (!j["skin"].is_string()) {
                Log::Error(Str("Skeleton file ", full, ": 'skin' is not text"));
                return nullptr;
            }
            std::string skin = j["skin"].get<std::string>();
            // The name may combine several skins with '+', and FindSkins returns an empty list if
            // one of them is unknown. The inherited default skin then stays in place and the load
            // goes on.
            if (base->FindSkins(skin).empty())
                Log::Warn(Str("Skeleton file ", full, ": rig '", rig, "' has no skin '", skin, "'; using '",
                              base->defaultSkin, "'"));
            else
                copy->defaultSkin = skin;
        }
        // Entries go on top of the inherited overrides: same-named colours are replaced and the
        // others remain.
        if (!p.Palette(j.value("palette", Json()), copy->paletteOverrides, "rig reference")) {
            Log::Error(Str("Skeleton file ", full, ": ", p.error));
            return nullptr;
        }
        result = copy;
    } else {
        std::string err;
        result = SkeletonData::FromJson(*json, path, &err);
        if (!result) {
            Log::Error(Str("Skeleton file ", full, " is broken: ", err));
            return nullptr;
        }
    }
    // Only successful loads are stored, so a file that failed is read again on the next request.
    cache[path] = result;
    return result;
}
}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& path) {
    if (path.empty()) {
        Log::Error("Skeleton file: no path given");
        return nullptr;
    }
    // Each outermost request starts with an empty chain; only nested rig loads share it.
    std::vector<std::string> chain;
    return LoadAt(path, chain);
}

// Parses without touching the cache. On failure it returns null and writes the reason to error,
// which may be null if the caller does not want it.
std::shared_ptr<const SkeletonData> SkeletonData::FromJson(const Json& j, const std::string& source,
                                                           std::string* error) {
    SkeletonParser p;
    p.source = source;
    std::shared_ptr<SkeletonData> d;
    // The JSON library reports some misuse by throwing, and this turns such an exception into an
    // ordinary load failure. Fail keeps an earlier message if there is one.
    try {
        d = p.Build(j);
    } catch (const std::exception& e) {
        p.Fail(e.what());
        d = nullptr;
    }
    if (!d) {
        if (error) *error = p.error.empty() ? "invalid skeleton" : p.error;
        return nullptr;
    }
    for (auto& w : p.warnings) Log::Warn(Str("Skeleton file ", source, ": ", w));
    return d;
}

// Drops only the cache's own references. Skeletons still held elsewhere stay alive, and the next
// Load reads the file again.
void SkeletonData::ClearCache() { DataCache().clear(); }

// Linear search giving the index of the first match, or -1. Build also calls it while the list is
// still growing, to detect duplicates and resolve parents.
int SkeletonData::FindBone(const std::string& n) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return static_cast<int>(i);
    return -1;
}
int SkeletonData::FindSlot(const std::string& n) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == n) return static_cast<int>(i);
    return -1;
}
int SkeletonData::FindSkin(const std::string& n) const {
    for (std::size_t i = 0; i < skins.size(); ++i)
        if (skins[i].name == n) return static_cast<int>(i);
    return -1;
}
// The pointer refers into this object's animations, so it is valid only while the skeleton lives
// and that vector is unchanged. An unknown name gives null.
const AnimationData* SkeletonData::FindAnimation(const std::string& n) const {
    auto it = animIndex_.find(n);
    return it == animIndex_.end() ? nullptr : &animations[static_cast<std::size_t>(it->second)];
}
std::vector<std::string> SkeletonData::AnimationNames() const {
    std::vector<std::string> out;
    for (auto& a : animations) out.push_back(a.name);
    return out;
}
// Splits a name such as "base+armour" at each '+' and returns the skin indices in the order
// written, repeats included. It is all or nothing: the first unknown part yields an empty list and
// is copied to unknown, which is otherwise left untouched.
std::vector<int> SkeletonData::FindSkins(const std::string& combined, std::string* unknown) const {
    std::vector<int> out;
    std::size_t start = 0;
    // Using <= means a trailing '+' still yields one last, empty part to look up. For "a+b" the
    // starts are 0 and 2, and the next, 4, exceeds the size of 3 and ends the loop.
    while (start <= combined.size()) {
        // Without another '+', find returns npos, and the minimum turns that into the end of the
        // text.
        std::size_t end = std::min(combined.find('+', start), combined.size());
        std::string part = combined.substr(start, end - start);
        int s = FindSkin(part);
        if (s < 0) {
            if (unknown) *unknown = part;
            return {};
        }
        out.push_back(s);
        start = end + 1;
    }
    return out;
}

// Names follow index order, so the default skin comes first in a skeleton made by Build.
std::vector<std::string> SkeletonData::SkinNames() const {
    std::vector<std::string> out;
    for (auto& s : skins) out.push_back(s.name);
    return out;
}

}  // namespace ae
