#pragma once
// One story level: its boss's stats, the coin reward and the boss's hero id.
#include <string>

class EntityStoryLvl {
public:
    std::string name;  // the boss's name; "random" on level 5 of each chapter
    int lvl = 0;
    int atk = 0;
    int hp = 0;
    int mp = 0;
    int critical = 0;
    int rewardCoin = 0;  // base coin reward R
    int rewardGem = 0;   // shown on the story map only
    std::string enemyId;
    int bossId = 0;

    EntityStoryLvl() = default;
    EntityStoryLvl(std::string name, int atk, int hp, int mp, int critical, int rewardCoin, int rewardGem)
        : name(std::move(name)), atk(atk), hp(hp), mp(mp), critical(critical), rewardCoin(rewardCoin),
          rewardGem(rewardGem) {}
    EntityStoryLvl(std::string name, int atk, int hp, int mp, int critical, int rewardCoin, std::string enemyId)
        : name(std::move(name)), atk(atk), hp(hp), mp(mp), critical(critical), rewardCoin(rewardCoin),
          enemyId(std::move(enemyId)) {}
    EntityStoryLvl(std::string name, int atk, int hp, int mp, int critical, int rewardCoin, int rewardGem, int bossId)
        : name(std::move(name)), atk(atk), hp(hp), mp(mp), critical(critical), rewardCoin(rewardCoin),
          rewardGem(rewardGem), bossId(bossId) {}
};
