#pragma once
// A stand-in for the player's thumbs: it presses the on-screen controls through the scripted
// input source by a seeded policy that reads the player's fighter and what the opponent is seen
// doing (blocking most swings and skills it sees coming, breaking off charges, striking back
// after a blocked combo), so a fight plays by itself. The same seed and the same fight give the
// same presses, frame for frame.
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
    // Guard: blocking an opponent's swings or skill, held until they are spent.
    enum class Intent { Wait, Approach, Retreat, Combo, Block, Charge, Dash, Shot, Skill2, Skill3, Transform, FlyUp, Land, Guard };
    Intent intent() const { return intent_; }
    std::uint64_t presses() const { return presses_; }
    std::uint64_t beamTaps() const { return beamTaps_; }
    static const char* IntentName(Intent i);

    // What the bot sees of the opponent, as a player reads it from its moves.
    struct Foe {
        bool attacking = false;  // swinging or dashing in
        bool casting = false;    // a charged skill, the ultimate or the transformation under way
        bool interruptible = false;  // charging its skill 2: a hit now breaks it off
        bool stunned = false;    // reeling from a hit
        bool guarding = false;   // blocking, or standing ready to
    };
    static Foe Read(const InputControllerV3& opponent);

private:
    void Step(ae::ScriptedInput& in);
    // Blocks what is coming, or breaks off the opponent's charge; true while it does.
    bool React(ae::ScriptedInput& in, const InputControllerV3& p, const Foe& foe);
    void Choose(ae::ScriptedInput& in);
    void StartCombo();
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
    bool announced_ = false;  // the fight's heroes logged
    int guardAfter_ = 0;      // frames the guard is held after the threat has gone
    bool interrupted_ = false;  // a shot already sent at the opponent's current charge
    bool counter_ = false;    // the guard ended: strike back at once
    bool threatSeen_ = false;  // the current threat has been looked at
    bool noticed_ = false;     // and will be answered
    ae::Ref<ae::GameObject> beamButton_;
};
