/*
 * Carries a battle from set-up to the end of its clock. SetUp settles which record to fight, loads
 * both hero assets and hands them to the fighters' controllers; LoadGameplayOK opens the fight
 * once both load flags are set; PlayGame starts the controllers and the clock that Update counts
 * down. Around this the class places a random arena, plays close-ups and effects, and pauses and
 * resumes time. The camera, interface and sound controllers are reached through shared instances
 * that may be null, in which case their part is skipped.
 */
#include "battle/scene/gp_v3.h"

#include "battle/fighter/camera_ctrl.h"
#include "battle/fighter/core_controller_v3.h"
#include "battle/fighter/hero_asset.h"
#include "battle/fighter/input_enemy_ctrl_v3.h"
#include "battle/fighter/input_player_ctrl_v3.h"
#include "battle/fighter/btn_effect_v3.h"
#include "battle/scene/gp_sound_ctrl.h"
#include "battle/scene/gpui_ctrl.h"
#include "data/db.h"
#include "data/heroes_unlock_data.h"
#include "data/story_lvls_data.h"
#include "engine/core/app_options.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/fx/particles.h"
#include "engine/pool/pool.h"

namespace {

// The game state when one exists and has loaded its save; never creates one.
Db* LoadedDb() {
    Db* db = ae::FindObjectOfType<Db>();
    return db && db->loadDbSuccess() ? db : nullptr;
}

// Also accepts a game state whose save has not loaded, unlike LoadedDb.
Db* AnyDb() { return ae::FindObjectOfType<Db>(); }

// The scene's own camera reference wins; the shared instance is the fallback and may itself be
// null.
CameraCtrl* Camera(const ae::Ref<CameraCtrl>& own) { return own ? own.get() : CameraCtrl::Instance.get(); }

}  // namespace

// battleInfo starts on the default record, so it is not null before SetUp chooses another.
GPV3::GPV3()
    : defaultBattle(std::make_shared<EntityBattleInfo>(GameMode::Versus, 6, 0, 0, LevelOfDifficult::Easy)),
      battleInfo(defaultBattle) {}

GPV3::~GPV3() = default;

std::string GPV3::HeroAssetPath(int heroId) { return HeroAsset::PathOf(heroId); }

std::shared_ptr<EntityBattleInfo> GPV3::StandaloneBattle() {
    std::vector<int> offered;
    // Hero 0 is the default player, so it is kept out of the draw; with nothing left to draw, the
    // enemy is hero 0 as well.
    for (const auto& u : HeroesUnlockData::defaultUnlock())
        if (u && u->ready && u->id != 0) offered.push_back(u->id);
    int enemy = offered.empty() ? 0 : offered[static_cast<std::size_t>(ae::Random::Range(0, static_cast<int>(offered.size())))];
    // A developer's fight names its heroes on the command line (checked before the game starts).
    const ae::AppOptions& o = ae::AppOptions::Get();
    // A negative option means none was given, so 0 is a real choice. Options of hero 3 and enemy
    // -1 give hero 3 against the drawn opponent.
    int player = o.hero >= 0 ? o.hero : 0;
    if (o.enemy >= 0) enemy = o.enemy;
    auto info = std::make_shared<EntityBattleInfo>(GameMode::Versus, player, enemy, LevelOfDifficult::Normal);
    info->result = BattleResult::Launch;
    return info;
}

// ---------------------------------------------------------------- creation and set-up

void GPV3::Awake() {
    Instance = this;
    PlaceMap();
}

void GPV3::PlaceMap() {
    if (dontLoadMap || mapPrefabs.empty()) return;
    int index = ae::Random::Range(0, static_cast<int>(mapPrefabs.size()));
    // A draw that lands on an empty prefab places no arena and leaves placedMapIndex_ as it was.
    if (!mapPrefabs[static_cast<std::size_t>(index)]) return;
    placedMap_ = ae::Instantiate(mapPrefabs[static_cast<std::size_t>(index)], mapPos, 0);
    placedMapIndex_ = index;
}

void GPV3::Start() { SetUp(); }

// Keeps the reason in setupStop_ and reports it. SetUp returns right after each call, before
// either hero is instantiated.
bool GPV3::StopSetUp(const std::string& why) {
    setupStop_ = why;
    ae::Log::Error("Battle set-up stopped: " + why);
    // Nothing to fight: the player is told, and its one button leaves as quitting does.
    if (GPUICtrl* ui = GPUICtrl::Instance.get()) ui->ShowPanelSetUpStopped();
    return false;
}

void GPV3::SetUp() {
    setupStop_.clear();
    gameReward = EntityReward(0, 0, -1);
    battleBoosts = EntityBattleBoosts();

    // A demo needs both controllers present and both marked. It fights the default record and
    // skips the loading and instantiating of heroes below.
    bool demo = inputPlayerCtrl && inputEnemyCtrl && inputPlayerCtrl->demo && inputEnemyCtrl->demo;
    if (demo) {
        battleInfo = defaultBattle;
    } else {
        Db* db = LoadedDb();
        if (db) {
            if (!db->battleInfo) {
                ae::Log::Warn("Db holds no battle record; fighting a default Versus battle");
                db->battleInfo = StandaloneBattle();
            }
            // The record is shared, not copied: the result and stars that PlayGame writes land in
            // the game state's record too.
            battleInfo = db->battleInfo;
            // The values are copied out because the stored boosts are reset further down, while
            // this fight still needs them.
            const EntityBattleBoosts& stored = db->battleBoosts;
            battleBoosts = EntityBattleBoosts(stored.boostPower, stored.boostHp, stored.boostKi);
        } else {
            // Started alone, without the boot scene: a fight of our own.
            battleInfo = StandaloneBattle();
            ae::Log::Info(ae::Str("No game state: Versus of hero ", battleInfo->playerId, " against hero ",
                                  battleInfo->enemyId, " at Normal"));
        }

        int enemyId = battleInfo->enemyId;
        // A story level names its opponent through bossId, which replaces the record's enemyId for
        // this set-up without changing the record. The other modes take both the opponent and the
        // computer's level from the record.
        if (battleInfo->mode == GameMode::Story) {
            const EntityStoryLvl* level = StoryLvlsData::GetLevelData(battleInfo->storyState, battleInfo->storyLevel);
            if (!level) {
                StopSetUp(ae::Str("no story level ", battleInfo->storyState, "-", battleInfo->storyLevel));
                return;
            }
            enemyId = level->bossId;
        } else {
            aiLvl = battleInfo->difficult;
            if (battleInfo->playerId == -1 || enemyId == -1) {
                StopSetUp(ae::Str("the record names no hero (player ", battleInfo->playerId, ", enemy ", enemyId, ")"));
                return;
            }
        }

        std::string playerPath = HeroAssetPath(battleInfo->playerId), enemyPath = HeroAssetPath(enemyId);
        // Both assets are loaded and checked before either is instantiated, so a failure on one
        // side cannot leave a lone fighter in the scene.
        auto playerAsset = HeroAsset::Load(playerPath);
        auto enemyAsset = HeroAsset::Load(enemyPath);
        if (!playerAsset) {
            StopSetUp("hero asset " + playerPath + " cannot be loaded");
            return;
        }
        if (!enemyAsset) {
            StopSetUp("hero asset " + enemyPath + " cannot be loaded");
            return;
        }
        if (!inputPlayerCtrl || !inputEnemyCtrl) {
            StopSetUp("the scene has no fighter controllers");
            return;
        }
        // Spent only by a fight that starts: a stopped set-up keeps the menu's boosts and the day's trial.
        if (db) {
            db->battleBoosts.SetDefaulBoosts();
            // The trial is marked as used only while trialAds is set and trialStatus is not, so
            // later fights do not mark it again.
            if (db->trialAds && !db->trialStatus) db->UpdateTrialSuccess();
        }
        inputPlayerCtrl->InstanceHeroPrefab(playerAsset);
        inputEnemyCtrl->InstanceHeroPrefab(enemyAsset);
    }

    // This only turns training on; PlayGame later writes the flag either way from the mode. A
    // controller of another type fails the cast and is left alone.
    if (battleInfo->mode == GameMode::Training)
        if (auto* e = dynamic_cast<InputEnemyCtrlV3*>(inputEnemyCtrl.get())) e->training = true;

    // The transformation's sound has a source of its own: it plays on through a pause, at its own
    // volume.
    transformerSound.apart = true;
    // A stopped set-up has returned before this point, so it does not start the music here.
    if (GPSoundCtrl* sound = GPSoundCtrl::Instance.get()) sound->PlayGameplayMusic();
}

// ---------------------------------------------------------------- the fight

void GPV3::LoadGameplayOK() {
    // Meant to be called as each side finishes loading: a call with one flag still unset returns,
    // and the one that finds both set opens the fight. isGameReady goes up before the ReadyToPlay
    // calls, so sounds they ask for pass the ready guard in GPSoundCtrl.
    if (!(loadPlayer && loadEnemy)) return;
    isGameReady = true;
    if (inputPlayerCtrl) inputPlayerCtrl->ReadyToPlay();
    if (inputEnemyCtrl) inputEnemyCtrl->ReadyToPlay();
}

void GPV3::PlayGame() {
    InputControllerV3* player = inputPlayerCtrl.get();
    InputControllerV3* enemy = inputEnemyCtrl.get();
    // Both coreCtrl references are checked along with their controllers, since a stopped set-up
    // can leave fighters without them.
    if (!battleInfo || !player || !enemy || !player->coreCtrl || !enemy->coreCtrl) {
        ae::Log::Warn("PlayGame: no fight was set up; nothing starts");
        return;
    }
    player->coreCtrl->SetPlayerSign();
    // Written for every mode, so a flag left from training is cleared in any other fight.
    if (auto* e = dynamic_cast<InputEnemyCtrlV3*>(enemy)) e->training = battleInfo->mode == GameMode::Training;
    player->PlayGame();
    enemy->PlayGame();
    // The record and the clock are reset before gameLaunching lets Update start counting.
    battleInfo->result = BattleResult::Launch;
    battleInfo->battleStars = 0;
    battleTime = kBattleTime;
    battleTimer = 0;
    gameLaunching = true;
}

void GPV3::Update() {
    // Training has no clock, so its time does not fall and gameLaunching is not cleared here.
    if (!gameLaunching || !battleInfo || battleInfo->mode == GameMode::Training) return;
    battleTimer += ae::Time::deltaTime();
    // Time falls in whole seconds, at most one per frame: a timer at 0.98 plus a frame of 0.05
    // gives 1.03, so battleTime drops by 1 and the timer restarts from 0.
    if (battleTimer >= 1.f) {
        battleTime -= 1;
        battleTimer = 0;
    }
    // Clearing the flag also stops this clock, because the guard above then returns on later
    // frames.
    if (battleTime <= 0) gameLaunching = false;
}

// EndGame, Quit and the rest of the end of the fight: gp_v3_end.cpp

// ---------------------------------------------------------------- close-ups and effects

void GPV3::FocusMe(ae::Transform* trans) {
    if (CameraCtrl* c = Camera(cameraCtrl)) c->FocusMe(trans);
}

void GPV3::EndFocusMe(ae::Transform* trans) {
    if (CameraCtrl* c = Camera(cameraCtrl)) c->EndFocusMe(trans);
}

void GPV3::FocusMeAtEndgame(ae::Transform* trans) {
    if (CameraCtrl* c = Camera(cameraCtrl)) c->FocusMeAtEndGame(trans);
}

void GPV3::EndFocusMeAtEndGame(ae::Transform* trans) {
    if (CameraCtrl* c = Camera(cameraCtrl)) c->EndFocusMeAtEndGame(trans);
}

void GPV3::PlayTransformEff(ae::Transform* targetTrans, float rotation, bool /*flip*/) {
    if (!transformerEff || !targetTrans) return;
    ae::Transform* t = transformerEff->transform();
    t->SetPosition(targetTrans->position());
    t->SetRotation(rotation);
    transformerEff->Play();
    // The stored switch decides here, so without a game state the effect plays silently.
    Db* db = AnyDb();
    if (db && db->sound) transformerSound.Play();
}

void GPV3::PlayTransformEff(ae::Vec2 pos) {
    if (!transformerEff) return;
    transformerEff->transform()->SetPosition(pos);
    transformerEff->Play();
    transformerSound.Play();
}

void GPV3::LaunchEndLandingEff(ae::Transform* targetTrans) {
    if (!endLandingEff || !targetTrans) return;
    // Two units below the target's middle is the ground for a standing fighter: at kStandY, 2, the
    // effect lands on y = 0.
    endLandingEff->transform()->SetPosition(targetTrans->position() - ae::Vec2{0, 2});
    endLandingEff->Play();
}

// Hides the buttons and clears the live skills. OnhHeroEndTransform brings back the buttons only,
// so the cleared skills do not return.
void GPV3::OnHeroLaunchTransform() {
    if (GPUICtrl* ui = GPUICtrl::Instance.get()) ui->HideBtns();
    HideAllSkill();
}

void GPV3::OnhHeroEndTransform() {
    if (GPUICtrl* ui = GPUICtrl::Instance.get()) ui->ShowBtns();
}

void GPV3::HideAllSkill() {
    // Get is reached only for a pool that exists; without one there are no skills to despawn.
    if (!ae::Pools::Exists(CoreControllerV3::kSkillPool)) return;
    if (ae::SpawnPool* pool = ae::Pools::Get(CoreControllerV3::kSkillPool)) pool->DespawnAll();
}

// ---------------------------------------------------------------- pause and developer switches

void GPV3::PauseGame() {
    if (GPUICtrl* ui = GPUICtrl::Instance.get()) ui->ShowPanelPause();
    // Stopping the sounds leaves the charge flags set, which is how ResumeGame knows which loops
    // to bring back.
    if (GPSoundCtrl* sound = GPSoundCtrl::Instance.get()) sound->StopAllSound();
    ae::Time::SetTimeScale(0);
}

void GPV3::ResumeGame() {
    // The scale returns to 1 whatever it was before the pause, so a slow motion running then is
    // not restored.
    ae::Time::SetTimeScale(1);
    if (GPSoundCtrl* sound = GPSoundCtrl::Instance.get()) sound->ResumePauseSound();
    if (GPUICtrl* ui = GPUICtrl::Instance.get()) ui->HidePanelPause();
}

void GPV3::ToggleGameDebug() {
    gameDevMode = gameDevMode == GameplayMode::Dev ? GameplayMode::Normal : GameplayMode::Dev;
}

void GPV3::EndgameTest(bool status) {
    // status picks who loses the health: true the enemy, false the player.
    InputControllerV3* c = status ? inputEnemyCtrl.get() : inputPlayerCtrl.get();
    if (c) c->AddHp(-2999);
}

// ---------------------------------------------------------------- scene bindings

void GPV3::CheckSign() {
    if (inputPlayerCtrl && inputPlayerCtrl->coreCtrl) inputPlayerCtrl->coreCtrl->SetPlayerSign();
}

void GPV3::ShowBtnTransform() {
    if (btnTransform) btnTransform->gameObject()->SetActive(true);
}

void GPV3::HideBtnTransform() {
    if (btnTransform) btnTransform->gameObject()->SetActive(false);
}


void GPV3::AddTargetToSecondCamera(ae::Transform* trans) {
    // The target is added to the camera's second rig; without a camera, a rig or a target nothing
    // happens.
    CameraCtrl* c = Camera(cameraCtrl);
    if (c && c->secondRig && trans) c->secondRig->AddCameraTarget(trans, 1, 1, 0);
}

void GPV3::RemoveTargetInSecondCamera(ae::Transform* trans) {
    CameraCtrl* c = Camera(cameraCtrl);
    if (c && c->secondRig && trans) c->secondRig->RemoveCameraTarget(trans, 0);
}

// Expects 0 to 599 seconds, because the leading zero is fixed. 65 splits into 1 and 5 and gives
// 01:05; 90 splits into 1 and 30 and gives 01:30.
std::string GPV3::ConvertSecondToMinutes(int seconds) {
    int minutes = seconds / 60, rest = seconds % 60;
    return "0" + std::to_string(minutes) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}
