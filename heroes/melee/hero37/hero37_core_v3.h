#pragma once
// Hero 37's body: no skill objects. Both skills are teleport series: after the charge it is set
// down 1.5 units short of the opponent and strikes along the aim taken then, with the body's own
// power: three blows for skill 2 (after the skill-3 charge time), five for skill 3.
//
// In a hero asset: "body": "Hero37_CoreV3"; extras.live ["effHitSkill2"]; extras.effects
// effHitSkill2_Final, effHitSkill3_Final.
#include "battle/fighter/core_controller_v3.h"

namespace ae {
class ParticleSystem;
}

class Hero37_CoreV3 : public CoreControllerV3 {
public:
    static constexpr float kStandOff = 1.5f;

    // One of the first four blows of skill 3: damage k × the body's power, hit type, attack type,
    // the battle's attack sound and the wait after it.
    struct Blow {
        float k;
        int hitType;
        AttackType attackType;
        int sound;
        float wait;
    };
    static const Blow kSkill3Blows[4];

    void Awake() override;
    void LaunchSkill2() override;
    ae::Routine LaunchSkill2Coroutine() override;
    void LaunchSkill3() override;
    ae::Routine LaunchSkill3Coroutine() override;

    ae::Ref<ae::ParticleSystem> effHitSkill2_Final;
    ae::Ref<ae::ParticleSystem> effHitSkill3_Final;
};
