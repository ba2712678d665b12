// The battle manager from the knock-out on: the grade and the reward, the knock-out panel, what
// follows in each mode, the triple reward by video, receiving the reward, the next story level,
// replay, quitting and the way back to the menu.
#include "battle/fighter/camera_ctrl.h"
#include "battle/fighter/core_controller_v3.h"
#include "battle/fighter/input_controller_v3.h"
#include "battle/scene/gp_sound_ctrl.h"
#include "battle/scene/gp_v3.h"
#include "battle/scene/gpui_ctrl.h"
#include "data/db.h"
#include "data/db_quest.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/scene_loader.h"
#include "engine/store/pref_store.h"
#include "services/g_boot.h"
#include "services/qb_interface.h"
#include "services/store_ctrl.h"

namespace {

constexpr int kMenuScene = 1;
constexpr float kMenuActivationDelay = 2.f;
constexpr float kCollectStep = 0.1f;   // between the steps of the receive routine
constexpr float kCountUpWait = 1.6f;   // the coin count-up and a little more

// The existing objects only; none of these is made here.
Db* ExistingDb() { return ae::FindObjectOfType<Db>(true); }
DbQuest* ExistingQuests() { return ae::FindObjectOfType<DbQuest>(true); }
StoreCtrl* ExistingStore() { return ae::FindObjectOfType<StoreCtrl>(true); }
GPUICtrl* Ui() { return GPUICtrl::Instance.get(); }
GPSoundCtrl* Sound() { return GPSoundCtrl::Instance.get(); }

void CountFight(GameMode mode) {
    DbQuest* quests = ExistingQuests();
    if (!quests) return;
    if (mode == GameMode::Versus) {
        quests->AddDailyVersus();
        quests->AddVersusAchievement();
    } else if (mode == GameMode::Tournament) {
        quests->AddDailyTournament();
        quests->AddTournamentAchievement();
    }
}

}  // namespace

// ---------------------------------------------------------------- grade and reward

int GPV3::StarGrade(int secondsLeft, float hp, float maxHp) {
    if (secondsLeft <= kOneStarTime) return 1;
    // Single precision on purpose: a player at exactly 0.69 of full HP gets 2.
    float ratio = maxHp != 0 ? hp / maxHp : 0.f;
    return ratio > kThreeStarHp ? 3 : 2;
}

int GPV3::LaunchStarKeeping() const {
    if (!battleInfo || battleInfo->result != BattleResult::Win) return 0;
    const InputControllerV3* player = inputPlayerCtrl.get();
    return StarGrade(battleTime, player ? player->hp() : 0.f, player ? player->maxHp : 0.f);
}

void GPV3::EndGame(bool isWin) {
    // Both fighters may go down in the same frame; the first report ends the fight.
    if (fightEnded_) {
        ae::Log::Warn("GPV3.EndGame: the fight has already ended; ignored");
        return;
    }
    fightEnded_ = true;
    gameLaunching = false;
    if (GPSoundCtrl* sound = Sound()) {
        sound->StopBuffSound(0);
        sound->StopBuffSound(1);
    }
    if (GPUICtrl* ui = Ui()) ui->HideBtnPause();

    Db* db = ExistingDb();
    if (battleInfo) {
        battleInfo->battleStars = 0;
        if (!isWin) {
            battleInfo->result = BattleResult::Lost;
            if (db && db->battleInfo) db->battleInfo->result = BattleResult::Lost;
        } else {
            battleInfo->result = BattleResult::Win;
            int stars = LaunchStarKeeping();
            battleInfo->battleStars = stars;
            // The reward before the stars are stored: it depends on the stars already held.
            if (db) gameReward = db->GetBattleReward(stars);
            if (db && db->battleInfo) {
                db->battleInfo->battleStars = stars;
                db->battleInfo->result = BattleResult::Win;
            }
        }
        ae::Log::Info(ae::Str(isWin ? "The player won the fight, " : "The player lost the fight, ",
                              battleInfo->battleStars, " stars, ", gameReward.coin, " coins, at frame ",
                              ae::Time::frameCount()));
    }
    if (GPUICtrl* ui = Ui()) ui->ShowKOPanel(isWin);
    StartCoroutine(EndSequence());
}

ae::Routine GPV3::EndSequence() {
    co_await ae::Wait(kEndWait);
    co_await ae::Wait(kEndWaitMore);
    ShowNextEndGame();
}

void GPV3::ShowNextEndGame() {
    if (!battleInfo) return;
    Db* db = ExistingDb();
    if (battleInfo->result == BattleResult::Win && db && db->showRated == 0) {
        QB_Interface* hub = QB_Interface::Current();
        if (hub && !hub->rated) db->showRated = 1;
    }
    switch (battleInfo->mode) {
        case GameMode::Versus:
            ShowRewards();
            CountFight(GameMode::Versus);
            break;
        case GameMode::Story:
            ShowRewards();
            break;
        case GameMode::Tournament:
            // The bracket reads the outcome from Db.battleInfo.
            SetMenuView(GMView::TournamentView);
            CountFight(GameMode::Tournament);
            LoadGameMenu();
            break;
        default:  // Training: the fight is left through the pause panel, so its button is back
            if (GPUICtrl* ui = Ui()) ui->ShowBtnPause();
            break;
    }
}

void GPV3::ShowRewards() { StartCoroutine(RewardsRoutine()); }

ae::Routine GPV3::RewardsRoutine() {
    co_await ae::Wait(kRewardsWait);
    if (GPSoundCtrl* sound = Sound()) sound->StopAllSound();
    GPUICtrl* ui = Ui();
    if (!ui) co_return;
    if (!battleInfo || battleInfo->result != BattleResult::Win)
        ui->ShowPanelVersusLoss();
    else
        ui->ShowPanelWin();
}

// ---------------------------------------------------------------- triple reward and receive

void GPV3::X3WinReward() {
    StoreCtrl* store = ExistingStore();
    if (!canReceiveRewards || !store) return;
    canReceiveRewards = false;
    ae::Ref<GPV3> self(this);
    auto token = std::make_shared<ae::EventToken>(0);
    *token = store->claimX3.Subscribe([self, token](bool status) {
        if (self) {
            self->X3Reward(status);
        } else if (StoreCtrl* s = ExistingStore()) {
            s->claimX3.Unsubscribe(*token);  // the scene is gone: just stop listening
        }
    });
    x3Token_ = *token;
    store->X3Reward();
}

void GPV3::X3Reward(bool status) {
    if (status) {
        gameReward.coin = 3 * gameReward.coin;
        gameReward.gem = 3 * gameReward.gem;
        if (GPUICtrl* ui = Ui()) ui->ShowPanelRewardAds();
    } else {
        canReceiveRewards = true;
    }
    if (StoreCtrl* store = ExistingStore()) {
        if (x3Token_) store->claimX3.Unsubscribe(x3Token_);
        x3Token_ = 0;
    }
}

void GPV3::ReceiveRewards() {
    if (!canReceiveRewards) return;
    canReceiveRewards = false;
    StartCoroutine(ReceiveRoutine());
}

void GPV3::ReceiveRewards_2() {
    if (!canReceiveRewards2) return;
    canReceiveRewards2 = false;
    StartCoroutine(ReceiveRoutine());
}

ae::Routine GPV3::ReceiveRoutine() {
    if (GPUICtrl* ui = Ui()) ui->ShowCollectEffect();  // the balance before the credit
    co_await ae::Wait(kCollectStep);
    Db* db = ExistingDb();
    if (db) {
        // The coins and what records them (a story level's stars and the next level) commit
        // together: a stop at any moment leaves the reward either paid or still to be won.
        ae::PrefStore::Batch batch(ae::Prefs::Get());
        db->AddCoins(gameReward.coin);
        if (battleInfo && battleInfo->mode == GameMode::Story && db->battleInfo)
            db->SetStoryResult(db->battleInfo->storyState, db->battleInfo->storyLevel, db->battleInfo->battleStars);
    }
    if (GPUICtrl* ui = Ui()) ui->LaunchCollectCoinEffect();
    co_await ae::Wait(kCollectStep);
    if (GPUICtrl* ui = Ui()) ui->LaunchCollectEffect();
    co_await ae::Wait(kCountUpWait);
    if (GPUICtrl* ui = Ui()) ui->HideCollectEffect();
    co_await ae::Wait(kCollectStep);

    if (!battleInfo) co_return;
    if (battleInfo->mode == GameMode::Versus) {
        SetMenuView(GMView::VersusView);
        LoadGameMenu();
    } else if (battleInfo->mode == GameMode::Story) {
        if (GPUICtrl* ui = Ui()) ui->ShowPanelNavStory();  // the stars were stored with the coins
    }
}

// ---------------------------------------------------------------- next level, replay, quit

void GPV3::NextStoryLevel() {
    Db* db = ExistingDb();
    std::shared_ptr<EntityBattleInfo> next = db ? db->GetNextStoryBattleInfo() : nullptr;
    if (!next) {
        SetMenuView(GMView::StoryView);
        LoadGameMenu();
        return;
    }
    InputControllerV3* player = inputPlayerCtrl.get();
    if (player && player->coreCtrl) EndFocusMe(player->coreCtrl->transform());
    battleInfo = next;
    db->battleInfo = next;
    LoadGP();
}

void GPV3::Replay() {
    if (Db* db = ExistingDb()) db->battleInfo = battleInfo;
    LoadGP();
}

void GPV3::LoadLoss() {
    if (!battleInfo) return;
    if (battleInfo->mode == GameMode::Story) {
        SetMenuView(GMView::StoryView);
    } else if (battleInfo->mode == GameMode::Versus) {
        SetMenuView(GMView::VersusView);
    } else {
        return;
    }
    LoadGameMenu();
}

void GPV3::LoadVersusMode() {
    SetMenuView(GMView::VersusView);
    LoadGameMenu();
}

void GPV3::LoadStoryMode() {
    SetMenuView(GMView::StoryView);
    LoadGameMenu();
}

void GPV3::LoadTournament() {
    SetMenuView(GMView::TournamentView);
    LoadGameMenu();
}

void GPV3::LoadMainView() {
    SetMenuView(GMView::MainView);
    LoadGameMenu();
}

void GPV3::SetMainMenuView() { SetMenuView(GMView::MainView); }

void GPV3::SetMenuView(GMView view) {
    if (Db* db = ExistingDb()) db->gmView = view;
}

void GPV3::Quit() {
    if (inputEnemyCtrl) inputEnemyCtrl->QuitGame();
    if (inputPlayerCtrl) inputPlayerCtrl->QuitGame();
    ae::Time::SetTimeScale(1);
    // No result is written: the record keeps result Launch.
    GameMode mode = battleInfo ? battleInfo->mode : GameMode::Versus;
    switch (mode) {
        case GameMode::Versus: SetMenuView(GMView::VersusView); break;
        case GameMode::Story: SetMenuView(GMView::StoryView); break;
        case GameMode::Tournament: SetMenuView(GMView::TournamentView); break;
        default: SetMenuView(GMView::MainView); break;
    }
    LoadGameMenu();
}

// ---------------------------------------------------------------- leaving the scene

void GPV3::LoadGameMenu() {
    GBoot* boot = GBoot::Existing();
    if (boot)
        if (GPUICtrl* ui = Ui()) ui->ShowLoadSceneView();
    ae::SoundManager::Current().StopAllSounds();
    LoadGM();
}

void GPV3::LoadGM() {
    // A second press while the menu loads would restart the load and hold the player here.
    if (leavingForMenu_) return;
    leavingForMenu_ = true;
    if (GBoot* boot = GBoot::Existing()) {
        if (GPSoundCtrl* sound = Sound()) sound->StopCurrentMusic();
        boot->LoadGameMenu();
        return;
    }
    if (sceneLoader) {
        sceneLoader->SetIndex(kMenuScene);
        sceneLoader->SetDelay(kMenuActivationDelay);
        sceneLoader->Load();
        return;
    }
    ae::Log::Warn("GPV3: no scene loader on the battle manager; loading the menu directly");
    ae::World::Current().LoadSceneAsync(kMenuScene, kMenuActivationDelay);
}

void GPV3::LoadGP() {
    GBoot* boot = GBoot::Existing();
    if (!boot) {
        ae::Log::Info("GPV3: started without the boot scene; the fight is not reloaded");
        return;
    }
    boot->LoadGamePlay();
    if (GPSoundCtrl* sound = Sound()) sound->StopCurrentMusic();
}
