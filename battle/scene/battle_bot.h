#pragma once
// A stand-in for the player's thumbs: it presses the on-screen controls through the scripted
// input source by a seeded policy that reads the player's fighter, so a fight plays by itself.
// The same seed and the same fight give the same presses, frame for frame.
#include <cstdint>
#include <string>

#include "engine/core/world.h"

namespace ae {
class ScriptedInput;
}
class InputControllerV3;

class BattleBot : public ae::Behaviour {
public:
    // A bot on its own scene object, pressing for the player from the next frame on.
    static BattleBot* Attach(std::uint64_t seed);

    std::uint64_t seed = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // What the bot is doing; for tests and the developer log.
    enum class Intent { Wait, Approach, Retreat, Combo, Block, Charge, Dash, Shot, Skill2, Skill3, Transform, FlyUp, Land };
    Intent intent() const { return intent_; }
    std::uint64_t presses() const { return presses_; }
    std::uint64_t beamTaps() const { return beamTaps_; }
    static const char* IntentName(Intent i);

private:
    void Step(ae::ScriptedInput& in);
    void Choose(ae::ScriptedInput& in);
    void Tap(ae::ScriptedInput& in, const char* button);
    // The Ki the bot saves for its next big move: skill 2, skill 3 or the transformation.
    void ChooseGoal(bool canTransform);
    // During a beam clash, taps its button every few frames.
    void TapBeamClash();
    void ReleaseAll(ae::ScriptedInput& in);
    static ae::Vec2 LandingStick(const InputControllerV3& p);
    float Next();  // [0, 1)
    int Frames(int min, int max);

    std::uint64_t state_ = 0;
    Intent intent_ = Intent::Wait;
    int left_ = 0;       // frames left in the intent
    int comboStep_ = 0;  // swings still to press
    int comboWait_ = 0;  // frames until the next swing
    std::uint64_t presses_ = 0;
    std::uint64_t beamTaps_ = 0;
    int tapWait_ = 0;     // frames until the next tap of the clash
    float goalKi_ = 100;
    ae::Ref<ae::GameObject> beamButton_;
};
