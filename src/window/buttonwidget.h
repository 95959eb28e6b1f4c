// A command button: the widget behind forms::CommandButton.
#pragma once
#include "window/controls.h"
#include <QPushButton>

namespace forms {

class ButtonWidget final : public QPushButton, public CommandButton {
public:
    ButtonWidget(const ButtonDesign &design, QWidget *parent);
    // Asks whether the button would show once its parent does, so the answer holds even while the
    // window is still hidden.
    bool visible() const override { return isVisibleTo(parentWidget()); }
    void onClick(std::function<void()> handler) override { handler_ = std::move(handler); }
    void click() override;

private:
    // While this is empty, click() does nothing; a later onClick() replaces it.
    std::function<void()> handler_;
};

}  // namespace forms
