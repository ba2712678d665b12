/*
 * Passes one tab index to both the button column and the views, which keeps them in step, and
 * shrinks the shop on wide screens.
 */
#include "menu/meta/shop/shop_ctrl.h"

#include "menu/shell/gm.h"
#include "menu/shell/wide_screen.h"

void ShopCtrl::Start() {
    if (!viewTrans) return;
    switch (ScreenBand()) {
        case WideScreen::Wide: viewTrans->transform()->localScale = {0.88f, 0.9f}; break;
        case WideScreen::UltraWide: viewTrans->transform()->localScale = {0.8f, 0.8f}; break;
        case WideScreen::Normal: break;
    }
}

void ShopCtrl::OnEnable() {
    // Enabling takes the tab from GM again, replacing the one last pressed.
    if (GM* gm = GM::Instance.get()) viewIdx = gm->shopViewIdx;
    ShowView();
}

void ShopCtrl::ShowViewByIndex(int index) {
    viewIdx = index;
    ShowView();
}

void ShopCtrl::ShowView() {
    if (_shopLeft) _shopLeft->ShowBtn(viewIdx);
    if (_shopRight) _shopRight->ShowView(viewIdx);
}
