// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows' own move of a window: the title bar's press sent to the window, as its first program did.
#include "forms/systemmove.h"
#include <QWidget>
#include <QWindow>
#include <windows.h>

namespace forms {

namespace {
bool moveRan = false;  // the last move's loop ran to its end, and its release is still to come
}

bool programPlacesWindows() { return true; }

bool beginSystemMove(QWidget *window, QPoint pressedAt)
{
    QWindow *handle = window->windowHandle();
    if (!handle) return false;
    const auto hwnd = reinterpret_cast<HWND>(handle->winId());
    // The place of the press in the screen's own pixels, so that the window keeps under the
    // pointer the spot that was pressed, however far the pointer went meanwhile.
    const QPointF local = QPointF(window->mapFromGlobal(pressedAt)) * window->devicePixelRatioF();
    POINT at{static_cast<LONG>(local.x()), static_cast<LONG>(local.y())};
    ClientToScreen(hwnd, &at);
    // The press gave the window the pointer; the move must be able to take it.
    ReleaseCapture();
    moveRan = false;
    // Windows moves the window with the pointer until the button is released, and only then
    // does the message return.
    SendMessageW(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
    moveRan = true;
    return true;
}

// Windows' move ends with the button's release: there is nothing left to call off.
void cancelSystemMove(QWidget *, QPoint) {}

bool systemMoveDone(QWidget *)
{
    const bool ran = moveRan;
    moveRan = false;
    return ran;
}

}  // namespace forms
