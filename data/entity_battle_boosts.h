#pragma once
// The three boosts of the next Versus battle.

class EntityBattleBoosts {
public:
    bool boostPower = false;
    bool boostHp = false;
    bool boostKi = false;

    EntityBattleBoosts() = default;
    EntityBattleBoosts(bool boostPower, bool boostHp, bool boostKi)
        : boostPower(boostPower), boostHp(boostHp), boostKi(boostKi) {}
    void SetDefaulBoosts() { boostPower = boostHp = boostKi = false; }
};
