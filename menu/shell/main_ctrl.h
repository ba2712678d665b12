#pragma once
// The main view.
#include "engine/core/world.h"
#include "engine/ui/ui_button.h"

class Db;

class MainCtrl : public ae::Behaviour {
public:
    bool needLoad = false;
    ae::Ref<ae::UIButton> btnDailyGift;

    void OnEnable() override { Init(); }
    // Looks Db up; Db also calls it once after loading.
    void Init();
    void InactiveBtnDaily();
    void ActiveBtnDaily();

private:
    Db* db_ = nullptr;
};
