#pragma once
// Skeleton data: bones with a setup pose, slots holding drawable shapes, skins that swap shapes
// and colours, and named animations with keyframes and events. Loaded from our JSON format and
// shared read-only between every skeleton made from it.
//
// The file (units are world units, y up, degrees counter-clockwise; the rig faces +x):
//   {"name": "fighter", "defaultMix": 0.06,
//    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "y": 0, "rotation": 90,
//               "scaleX": 1, "scaleY": 1, "length": 0.3}, ...],          parents first
//    "slots": [{"name": "arm", "bone": "arm", "color": "#ffffff", "visible": true}, ...],  back to front
//    "skins": {"default": {"palette": {"skin": "#f0c090"}, "shapes": {"arm": SHAPE or [SHAPE...]}},
//              "dark": {"palette": {...}, "shapes": {...}}},     other skins override the default
//    Skins combine by name: "build/broad+hair/long" layers its parts left to right, each part's
//    shapes and colours over those before it, all of them over the default.
//    "animations": {"idle": {"duration": 1.2,
//        "bones": {"arm": {"rotate": [{"time": 0, "value": 15, "curve": "ease"}, ...],
//                          "translate": [{"time": 0, "x": 0, "y": 0}], "scale": [{"time": 0, "x": 1, "y": 1}]}},
//        "slots": {"arm": {"color": [{"time": 0, "color": "#ffffff80"}], "visible": [{"time": 0, "value": false}]}},
//        "events": [{"time": 0.1, "name": "impact", "data": ""}]}}}
// SHAPE, in its slot's bone space: {"type": "circle", "x", "y", "radius", "scaleX", "scaleY"},
// {"type": "capsule", "x", "y", "rotation", "length", "radius", "radius2"}, {"type": "box", "x", "y",
// "width", "height", "rotation", "corner"}, {"type": "polygon", "points": [x, y, ...], "x", "y",
// "rotation"}, {"type": "text", "text", "size", "bold", "x", "y"}; each with "fill" and optional
// "outline" and "outlineWidth", colours "#rrggbb[aa]" or "$key" from the skin's palette.
// Curves: linear (default), stepped, ease, easeIn, easeOut, from a key to the next.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/asset_reader.h"
#include "engine/core/assets.h"
#include "engine/core/math.h"

namespace ae {

enum class ShapeKind { Circle, Capsule, Polygon, Box, Text };

// A colour written literally or as a palette key ("$skin").
struct ColorRef {
    std::string key;  // empty: literal
    Color literal{1, 1, 1, 1};
};

// One drawable shape in its bone's space. The fill and outline outlines are tessellated at load.
struct ShapeData {
    ShapeKind kind = ShapeKind::Circle;
    Vec2 offset{0, 0};     // circle and box centre, capsule start, polygon and text origin
    float rotation = 0;    // degrees: capsule direction, box, polygon, text
    float radius = 0.1f;   // circle; capsule start radius
    float radius2 = 0.1f;  // capsule end radius
    float length = 0;      // capsule
    Vec2 size{0, 0};       // box
    float corner = 0;      // box corner radius
    Vec2 scale{1, 1};      // circle and polygon (an ellipse is a scaled circle)
    std::vector<Vec2> points;  // polygon, counter-clockwise or not
    std::string text;
    float textSize = 0.2f;  // world units
    bool bold = false;
    ColorRef fill;
    ColorRef outline;
    float outlineWidth = 0;  // world units; 0: no outline

    std::vector<Vec2> fillPoints;     // counter-clockwise, bone space
    std::vector<Vec2> outlinePoints;  // the fill grown by outlineWidth
    std::uint64_t fillKey = 0, outlineKey = 0;  // OutlineKey of each (0 when empty)
};

struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float length = 0;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color{1, 1, 1, 1};  // tint of every shape in the slot
    bool visible = true;
};

struct SkinData {
    std::string name;
    std::map<std::string, Color> palette;
    std::unordered_map<int, std::vector<ShapeData>> shapes;  // by slot index; empty vector hides
};

enum class CurveType { Linear, Stepped, Ease, EaseIn, EaseOut };
float ApplyCurve(CurveType c, float u);

struct FloatKey {
    float time;
    float value;
    CurveType curve;
};
struct Vec2Key {
    float time;
    Vec2 value;
    CurveType curve;
};
struct ColorKey {
    float time;
    Color value;
    CurveType curve;
};
struct BoolKey {
    float time;
    bool value;
};

// Rotation and translation are added to the setup pose; scale multiplies it.
struct BoneTimeline {
    int bone = 0;
    std::vector<FloatKey> rotate;
    std::vector<Vec2Key> translate;
    std::vector<Vec2Key> scale;
};
// Colour and visibility replace the slot's setup values.
struct SlotTimeline {
    int slot = 0;
    std::vector<ColorKey> color;
    std::vector<BoolKey> visible;
};
struct EventKey {
    float time = 0;
    std::string name;
    std::string data;
};

float SampleKeys(const std::vector<FloatKey>& keys, float t);
Vec2 SampleKeys(const std::vector<Vec2Key>& keys, float t);
Color SampleKeys(const std::vector<ColorKey>& keys, float t);
bool SampleKeys(const std::vector<BoolKey>& keys, float t);

enum ChannelBits : std::uint8_t { kChanRotate = 1, kChanTranslate = 2, kChanScale = 4, kChanColor = 8, kChanVisible = 16 };

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<EventKey> events;  // sorted by time
    std::vector<std::uint8_t> boneChannels;  // per bone: which channels this animation keys
    std::vector<std::uint8_t> slotChannels;  // per slot
};

class SkeletonData {
public:
    // The skeleton file at an assets path ("skeletons/fighter"), cached by path. A missing or
    // malformed file is logged with its path and gives nullptr.
    // A file may also name another rig with a skin and palette of its own:
    //   {"rig": "skeletons/fighter", "skin": "dark", "palette": {"top": "#3050ff"}}
    static std::shared_ptr<const SkeletonData> Load(const std::string& path);
    // Builds from parsed JSON; nullptr and a reason in *error when it is not a valid skeleton.
    static std::shared_ptr<const SkeletonData> FromJson(const Json& j, const std::string& source,
                                                        std::string* error = nullptr);
    static void ClearCache();

    std::string name;
    std::string source;  // the path it was loaded from
    std::vector<BoneData> bones;  // parents come before their children
    std::vector<SlotData> slots;  // in drawing order, back to front
    std::vector<SkinData> skins;  // skins[0] is "default"
    std::vector<AnimationData> animations;
    float defaultMix = 0;  // crossfade seconds between animations on a track
    std::string defaultSkin = "default";
    std::map<std::string, Color> paletteOverrides;  // from a rig reference file

    int FindBone(const std::string& n) const;
    int FindSlot(const std::string& n) const;
    int FindSkin(const std::string& n) const;
    // The skins of a combined name ("a+b"), in layering order; empty when any part is unknown
    // (its name in *unknown).
    std::vector<int> FindSkins(const std::string& combined, std::string* unknown = nullptr) const;
    const AnimationData* FindAnimation(const std::string& n) const;
    std::vector<std::string> AnimationNames() const;
    std::vector<std::string> SkinNames() const;

private:
    std::unordered_map<std::string, int> animIndex_;
    friend struct SkeletonParser;
};

}  // namespace ae
