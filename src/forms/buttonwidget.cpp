// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Command buttons: the program itself runs their click handlers.
#include "forms/buttonwidget.h"
#include "forms/twips.h"

namespace forms {

ButtonWidget::ButtonWidget(const ButtonDesign &d, QWidget *parent) : QWidget(parent)
{
    setObjectName(d.name);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(twipsToPixelRect(d.left, d.top, d.width, d.height));
    setVisible(false);
}

void ButtonWidget::click()
{
    if (handler_) handler_();
}

}  // namespace forms
