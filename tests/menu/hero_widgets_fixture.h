#pragma once
// The menu scene over a loaded game state and headless services (scripted video networks), with
// a canvas of its own for the widget under test.
#include "data/db.h"
#include "engine/ui/ui.h"
#include "menu/hero_screens/unlock/btn_unlock_video.h"
#include "menu/shell/gm.h"
#include "menu/shell/menu_scene.h"
#include "services/store_ctrl.h"
#include "services/store_menu_hooks.h"
#include "tests/services/services_fixture.h"

class HeroWidgetsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ae::GameObject::Create("Db")->AddComponent<Db>();
        hub = StartServices();
        db = Db::Instance();
        ASSERT_TRUE(db->loadDbSuccess());
        ASSERT_TRUE(BuildMenuScene());
        Step(2);
        gm = GM::Instance.get();
        ASSERT_NE(gm, nullptr);
        gm->CloseTopPanel();  // the start-up prompts
        while (gm->CloseTopPanel()) {
        }
        root = ae::ui::Canvas("TestCanvas", 60)->gameObject();
    }
    void TearDown() override {
        StoreCtrl::unlockResult.Clear();
        StoreMenuHooks::Get() = StoreMenuHooks{};
        ServicesTest::TearDown();
    }
    // The first locked record of a kind, or nullptr.
    std::shared_ptr<EntityUnlock> FirstLocked(UnlockType type) const {
        for (auto& u : db->GetLockHeroes())
            if (u->type == type) return u;
        return nullptr;
    }
    bool Shown(ae::GameObject* go) const { return go && go->activeInHierarchy(); }
    // The unlock button shown under a screen's unlock buttons (".../Buttons"), pressed.
    static bool PressUnlock(ae::GameObject* buttons) {
        for (const char* b : {"BtnUnlockCoin", "BtnUnlockGem", "BtnUnlockVideo"})
            if (ae::ui::Click(buttons, b)) return true;
        return false;
    }
    static BtnUnlockVideo* VideoButton(ae::GameObject* buttons) {
        return ae::ui::Find<BtnUnlockVideo>(buttons, "BtnUnlockVideo");
    }

    QB_Interface* hub = nullptr;
    Db* db = nullptr;
    GM* gm = nullptr;
    ae::GameObject* root = nullptr;
};
