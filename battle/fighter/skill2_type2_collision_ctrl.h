#pragma once
// The beam clash: one scene component of the battle scene. Two beams that meet register here; the
// clash shows the tap button, plays its loop sound and every 0.3 s turns the difference of the
// two sides' powers into the push of both beams. Each tap adds 2 to the player's power, the
// computer's side gains 1 about every 0.25 s; the beam pushed back below its minimum length
// loses, and after 15 s without a loser both beams end in an explosion where they meet.
#include "engine/core/world.h"

class Skill2Type2V3;

class Skill2Type2CollisionCtrl : public ae::Behaviour {
public:
    static constexpr int kTapPower = 2;

    bool beamCollsion = false;  // a clash is running
    // The tap button's scene object, shown during a clash; the scene binds its tap to
    // AddPlayerPower.
    ae::Ref<ae::GameObject> btnBeamPower;
    ae::Ref<Skill2Type2V3> playerBeam;
    ae::Ref<Skill2Type2V3> enemyBeam;

    void Update() override;

    // Starts the clash once both beams are registered; a running clash is left as it is.
    void StartBeamCollision();
    void AddPlayerPower();  // one tap
    void AddEnemyPower();
    // The beam of that side (its playerBeam flag) lost; the other flies on.
    void LostBeamCollision(bool isPlayer);
    // The time limit: explosion at the meeting point, both beams completed.
    void PairBeamCollision();
    void EndBeamCollision();
    void SetPlayerBeam(Skill2Type2V3* beam);
    void SetEnemyBeam(Skill2Type2V3* beam);

    // One clash update of dt seconds (the frame calls it with its time while a clash runs).
    void Step(float dt);

    float clashTime() const { return collisionTimer; }
    int currentPlayerPower() const { return playerPower; }
    int currentEnemyPower() const { return enemyPower; }
    float timeLimit() const { return maxCollisionTime; }

private:
    // Still locked in this clash: not returned, reset or launched anew since it met the other.
    static bool InClash(const Skill2Type2V3* beam);

    float collisionTimer = 0;
    float collisionCooldown = 0.3f;  // interval of the push updates
    float maxCollisionTime = 15;
    int collisionCounter = 0;
    int playerPower = 0;
    int enemyPower = 0;
    float enemyAddPowerCooldown = 0.25f;
    float enemyAddPowerTimer = 0;
};
