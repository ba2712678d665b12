#pragma once
// The game's sound clips: each a name (the file is <name>.wav) and how to make it.
#include <functional>
#include <string>
#include <vector>

#include "tools/synth/synth.h"

namespace synth {

struct ClipDef {
    std::string name;
    std::function<Buffer()> make;
    float peak;         // normalised to this peak level
    bool loop = false;  // plays looping: no fades, its end runs into its beginning
};

const std::vector<ClipDef>& Clips();

}  // namespace synth
