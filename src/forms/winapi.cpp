// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Window moves over Qt: QWindow::startSystemMove, or a pointer-following move.
#include "forms/winapi.h"
#include "forms/formwidget.h"
#include "forms/systemmove.h"
#include <QGuiApplication>

namespace forms {

namespace {
int movesStarted = 0;
}

std::int32_t ReleaseCapture()
{
    if (QWidget *grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    return 1;
}

std::intptr_t SendMessageA(quintptr window, std::uint32_t message, std::intptr_t wParam, std::intptr_t)
{
    if (message != WM_NCLBUTTONDOWN || wParam != HTCAPTION) return 0;
    FormWidget *form = FormWidget::fromHandle(window);
    if (!form) return 0;
    ++movesStarted;
    // The window manager's move follows the left button; with any other button held, the window
    // moves itself, so that every button drags the same way. Where the program cannot place its
    // window, the compositor's move is the only one, and it follows any button.
    const bool leftHeld = QGuiApplication::mouseButtons() == Qt::LeftButton;
    if ((leftHeld || !programPlacesWindows()) && beginSystemMove(form, form->pressedAt())) {
        form->systemMoveAsked();
        return 0;
    }
    form->followPointer();
    return 0;
}

int windowMovesStarted() { return movesStarted; }

}  // namespace forms
