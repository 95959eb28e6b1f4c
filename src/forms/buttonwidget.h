// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A command button: the widget behind forms::CommandButton.
#pragma once
#include "forms/controls.h"
#include <QWidget>

namespace forms {

// Never shown, so it needs none of a push button's drawing: a plain widget holding the handler.
class ButtonWidget final : public QWidget, public CommandButton {
public:
    ButtonWidget(const ButtonDesign &design, QWidget *parent);
    bool visible() const override { return isVisibleTo(parentWidget()); }
    void onClick(std::function<void()> handler) override { handler_ = std::move(handler); }
    void click() override;

private:
    std::function<void()> handler_;
};

}  // namespace forms
