#pragma once
// The menu scene's manager: navigation between the views by node name, the menu-wide choices,
// the shared panels, the start-up prompts, the launch of a battle in each mode and the coin and
// gem collect effects. One per visit of the menu scene, reached through GM::Instance.
//
//   GM::Instance->ShowSelectModesView();
//   GM::Instance->ShowReceiveRewardCoin(500);   // after the caller has credited Db
//   GM::Instance->LoadVersusGamePlay();
#include <functional>
#include <memory>
#include <string>

#include "data/entity_battle_info.h"
#include "data/game_enums.h"
#include "engine/core/world.h"
#include "engine/device/scene_loader.h"
#include "engine/ui/ui_views.h"

class AchievementsViewCtrl;
class Db;
class DailyQuestsViewCtrl;
class LuckyWheelCtrl;
class MainCtrl;
class PanelDailyRewardCtrl;
class PanelEffectCtrl;
class PanelNotifyCtrl;
class PanelReceiveItemsCtrl;
class ShopCtrl;

class GM : public ae::Behaviour {
public:
    static constexpr int kBattleScene = 2;
    static constexpr float kActivationDelay = 2.f;
    static constexpr float kEffectEventDelay = 0.5f;
    static constexpr float kEffectHideDelay = 1.f;
    static constexpr const char* kMainViewName = "MainView";
    static constexpr const char* kStoreViewName = "Store";

    // The manager of the open menu scene; absent once its scene has gone.
    inline static ae::Ref<GM> Instance;

    bool first = true;  // cleared by Db when it finishes loading and runs Init itself
    ae::Ref<ae::SceneLoader> sceneLoader;  // loads the battle when there is no boot object
    std::string gameMenuCategory = "GameMenu";
    std::string sceneViewName = "LoadScene";
    std::string modesViewName = "SelectModes";
    std::string storyViewName = "ModeStory";
    std::string versusViewName = "ModeVersus";
    std::string tournamentViewName = "ModeTournament";
    std::string loadSceneViewName = "LoadScene";
    std::string chooseSingleHeroViewName = "ChooseSingleHero";
    ae::Ref<ae::GameObject> panelMode;
    ae::Ref<ae::UIViews> myGraph;
    int selectHeroId = 0;
    int selectEnemyId = 0;
    int shopViewIdx = 0;
    int aqViewIdx = 0;
    GameMode gameModeSelected = GameMode::Versus;
    ae::Ref<MainCtrl> mainViewCtrl;
    ae::Ref<ShopCtrl> shopViewCtrl;
    ae::Ref<DailyQuestsViewCtrl> questViewCtrl;
    ae::Ref<AchievementsViewCtrl> achievementsViewCtrl;
    ae::Ref<LuckyWheelCtrl> panelWheelCtrl;
    ae::Ref<ae::GameObject> panelSetting;
    ae::Ref<ae::GameObject> panelControl;
    ae::Ref<PanelDailyRewardCtrl> panelDaily;
    ae::Ref<PanelNotifyCtrl> panelNotify;
    ae::Ref<PanelReceiveItemsCtrl> panelReceive;
    ae::Ref<PanelEffectCtrl> panelEffect;
    ae::Ref<ae::GameObject> panelQAObj;
    ae::Ref<ae::GameObject> panelsRoot;  // every panel's parent, topmost last

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // ---- navigation by node name
    // Shows the view at a node ("SelectModes", "Store"...); false (logged) when there is none.
    bool ShowView(const std::string& node);
    const std::string& currentView() const;
    void ShowMainView();
    void ShowSelectModesView();
    void ShowStoryModeView();
    void ShowVersusModeView();
    void GoToVersusMode();
    void ShowTournamentModeView();
    void GoToTournamentMode();
    void GoToTrainingMode();
    void ShowSelectSingleHeroView();
    void ShowLoadSceneView();
    void ShowShopView(int index);
    // The same as the plain operations, after a delay in seconds.
    ae::Routine ShowStoryModeView(float delay);
    ae::Routine ShowTournamentModeView(float delay);
    void SelectTournamentHeroId();
    void SetGameMode(GameMode mode) { gameModeSelected = mode; }
    void SetShopViewIdx(int idx) { shopViewIdx = idx; }
    void SetAQViewIdx(int idx) { aqViewIdx = idx; }

    // ---- panels
    void ShowPanelSetting();
    void HidePanelSetting();
    void ShowPanelControl();
    void HidePanelControl();
    void ShowPanelMode();
    void HidePanelMode();
    void ShowPanelQA();
    void HidePanelQA();
    void ShowPanelLuckyWheel();
    void HidePanelLuckyWheel();
    void ShowPanelDaily();
    void HidePanelDaily();
    void ShowPanelReceiveReward();
    void HidePanelReceiveReward();
    void HidePanelNotify();
    // Closes the topmost open panel; false when none is open (Escape then goes back a view).
    bool CloseTopPanel();

    // ---- notices and received items (the caller credits Db)
    void ShowWatchVideoSuccessPanel(const std::string& content);
    void ShowPanelUnlockHeroFailed();
    void ShowPanelUnlockHeroSuccess(const std::string& content);
    void ShowPanelClaimQuest(const std::string& content);
    void ShowReceiveRewardCoin(int coins);
    void ShowReceiveRewardGem(int gems);
    void ShowReceiveRewardCoinsAndGems(int coins, int gems);
    void ShowReceiveRewardHero(int heroId);
    void ShowReceiveRewardCoinWithContent(int coins, const std::string& content);

    // ---- collect effects: items fly from the given place, the counters hear Db's balance 0.5 s
    // later, and the effect panel goes 1.0 s after that
    void LaunchAddCoinsEffect(ae::Transform* coinTrans);
    void LaunchAddGemsEffect(ae::Transform* gemTrans);
    void LaunchAddCoinsAndGemsEffect(ae::Transform* coinTrans, ae::Transform* gemTrans);

    // ---- battle launch: a new hand-over record in Db.battleInfo, then LoadGamePlay
    void LoadVersusGamePlay();
    void LoadStoryGamePlay();
    void LoadTournamentGamePlay();
    void LoadTrainingGamePlay();
    // The common tail of every launch; a launch already under way ignores later ones.
    void LoadGamePlay();
    void LoadGP();
    bool launching() const { return launching_; }

    // ---- start-up prompts (login reward, lucky wheel, rate dialog)
    void Init();

    // Operations bound to controls that do nothing.
    void InactiveBtnDaily() {}
    void ClaimPowerBoost() {}
    void ClaimHPBoosts() {}
    void ClaimKiBoosts() {}

private:
    // Writes the record made by make into Db.battleInfo and runs the common tail, unless a
    // launch is under way or make finds nothing to launch (nullptr).
    void Launch(const char* what, const std::function<std::shared_ptr<EntityBattleInfo>(Db&)>& make);
    void ShowMenuView(GMView view);
    void CreateServices();
    void SetPanel(ae::GameObject* panel, bool on);
    ae::GameObject* ReceivePanelObject() const;
    ae::GameObject* NotifyPanelObject() const;
    ae::Routine CollectEffect(bool coins, bool gems);
    bool launching_ = false;
};
