/*
 * Turns enum values into text for logs and messages. The switches have no default case, so a value
 * that matches no enumerator drops out of the switch and is returned as its number.
 */
#include "data/game_enums.h"

std::string ToString(GameMode v) {
    switch (v) {
        case GameMode::None: return "None";
        case GameMode::Versus: return "Versus";
        case GameMode::Story: return "Story";
        case GameMode::Tournament: return "Tournament";
        case GameMode::Training: return "Training";
    }
    // None is -1 but has its own case, so it never shows as a number; a cast -2 would give "-2".
    return std::to_string(static_cast<int>(v));
}

std::string ToString(LevelOfDifficult v) {
    switch (v) {
        case LevelOfDifficult::Easy: return "Easy";
        case LevelOfDifficult::Normal: return "Normal";
        case LevelOfDifficult::Hard: return "Hard";
        case LevelOfDifficult::Extreme: return "Extreme";
    }
    return std::to_string(static_cast<int>(v));
}

// The tournament code prints a refused state through this, so out-of-range values must stay
// readable.
std::string ToString(TournamentState v) {
    switch (v) {
        case TournamentState::Knockout: return "Knockout";
        case TournamentState::QuarterFinal: return "QuarterFinal";
        case TournamentState::SemiFinal: return "SemiFinal";
        case TournamentState::Final: return "Final";
        case TournamentState::End: return "End";
    }
    return std::to_string(static_cast<int>(v));
}

std::string ToString(UnlockType v) {
    switch (v) {
        case UnlockType::Free: return "Free";
        case UnlockType::Coin: return "Coin";
        case UnlockType::Gem: return "Gem";
        case UnlockType::Video: return "Video";
        case UnlockType::Spin: return "Spin";
        case UnlockType::LoginGift: return "LoginGift";
    }
    // The enumerators skip 4, so that value comes out as "4". A new enumerator also prints as a
    // number until it gets a case.
    return std::to_string(static_cast<int>(v));
}

std::string ToString(RewardType v) {
    switch (v) {
        case RewardType::Coin: return "Coin";
        case RewardType::Gem: return "Gem";
        case RewardType::Hero: return "Hero";
    }
    return std::to_string(static_cast<int>(v));
}
