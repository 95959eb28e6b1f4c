// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Watches the X server's WM_STATE after a minimise, and takes back a minimise that did not happen.
#include "forms/iconify.h"
#include <xcb/xcb.h>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <memory>

namespace forms {

namespace {
constexpr int kWaitMs = 1000, kStepMs = 50;

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Whether the window is iconified or on its way there; true where the platform cannot tell.
xcb_connection_t *x11Connection()
{
    // Other platforms may answer to the X11 interface too (offscreen does), with no connection.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

bool iconified(QWidget *window)
{
    xcb_connection_t *c = x11Connection();
    if (!c || !window->windowHandle()) return true;
    const auto id = static_cast<xcb_window_t>(window->windowHandle()->winId());
    static const char name[] = "WM_STATE";
    Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr),
                                        &std::free);
    if (!atom) return true;
    Reply<xcb_get_property_reply_t> state(
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, atom->atom, atom->atom, 0, 2), nullptr), &std::free);
    constexpr std::uint32_t kIconic = 3;
    if (state && xcb_get_property_value_length(state.get()) >= 4 &&
        *static_cast<const std::uint32_t *>(xcb_get_property_value(state.get())) == kIconic)
        return true;
    // A window manager unmaps the window as it iconifies it; WM_STATE may come a moment later.
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr), &std::free);
    return !attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE;
}
}  // namespace

void minimise(QWidget *window)
{
    window->showMinimized();
    if (!x11Connection()) return;
    auto *timer = new QTimer(window);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, window, [window, timer, clock] {
        if (iconified(window)) {
            timer->deleteLater();
        } else if (clock->elapsed() >= kWaitMs) {
            timer->deleteLater();
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        }
    });
    timer->start(kStepMs);
}

}  // namespace forms
