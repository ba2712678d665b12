#pragma once
// The small enumerations shared by the game data, the menu and the battle.
#include <string>

enum class GameMode { None = -1, Versus = 0, Story = 1, Tournament = 2, Training = 3 };

enum class LevelOfDifficult { Easy = 0, Normal = 1, Hard = 2, Extreme = 3 };

enum class GMView { MainView = 0, StoryView = 1, VersusView = 2, TournamentView = 3 };

enum class BattleResult { Win = 0, Lost = 1, Launch = 2 };

enum class TournamentState { Knockout = 0, QuarterFinal = 1, SemiFinal = 2, Final = 3, End = 4 };

enum class UnlockType { Free = 0, Coin = 1, Gem = 2, Video = 3, Spin = 5, LoginGift = 6 };

enum class RewardType { Coin = 0, Gem = 1, Hero = 2 };

enum class DailyQuestType { Versus = 0, Tournament = 1, DailyQuest = 2, CompleteTournament = 3 };

// The enumerator's name ("Gem"); the number for a value outside the enumeration.
std::string ToString(GameMode v);
std::string ToString(LevelOfDifficult v);
std::string ToString(TournamentState v);
std::string ToString(UnlockType v);
std::string ToString(RewardType v);
