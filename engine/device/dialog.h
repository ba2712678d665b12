#pragma once
// A two-button dialog drawn in the game, above everything else; it catches every tap while it is
// up. Pressing either button closes it, then runs that button's action.
#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/ui/ui.h"

namespace ae {

class TwoButtonDialog : public Behaviour {
public:
    static constexpr float kDepth = 1100.f;
    struct Button {
        std::string label;
        std::function<void()> action;
    };

    static TwoButtonDialog* Show(const std::string& title, const std::string& message, Button confirm,
                                 Button cancel);
    static TwoButtonDialog* Current();  // the newest on screen

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    const Button& button(int i) const { return i == 0 ? confirm_ : cancel_; }
    // 0 the confirm button, 1 the cancel button, as a tap on it would.
    void Press(int index);
    UIButton* buttonWidget(int i) const { return (i == 0 ? btn0_ : btn1_).get(); }
    int sortingOrder() const { return order_; }

private:
    std::string title_, message_;
    Button confirm_, cancel_;
    bool done_ = false;
    int order_ = 0;
    Ref<UIButton> btn0_, btn1_;
};

}  // namespace ae
