// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// System moves through QWindow; on X11 the EWMH move-resize message of our own, begun and called off.
#include "forms/systemmove.h"
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>

namespace forms {

namespace {

// The X server's connection, or null off X11 (Qt's offscreen platform has an X11 interface of its
// own, without a connection).
xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

constexpr std::uint32_t kMove = 8;     // _NET_WM_MOVERESIZE_MOVE
constexpr std::uint32_t kCancel = 11;  // _NET_WM_MOVERESIZE_CANCEL

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

xcb_window_t rootOf(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Whether the window manager running now says it takes move requests: read each time, since one
// may come or go while the game runs.
bool windowManagerMoves(xcb_connection_t *connection, xcb_atom_t moveResize)
{
    const xcb_atom_t supported = internAtom(connection, "_NET_SUPPORTED");
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, rootOf(connection), supported, XCB_ATOM_ATOM, 0, 4096), nullptr);
    bool found = false;
    if (reply && reply->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count && !found; ++i) found = atoms[i] == moveResize;
    }
    std::free(reply);
    return found;
}

void sendMoveResize(xcb_connection_t *connection, QWidget *window, xcb_atom_t moveResize, QPoint globalPosition,
                    std::uint32_t action)
{
    const QPoint native = globalPosition * window->devicePixelRatioF();
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window->windowHandle()->winId());
    event.type = moveResize;
    event.data.data32[0] = static_cast<std::uint32_t>(native.x());
    event.data.data32[1] = static_cast<std::uint32_t>(native.y());
    event.data.data32[2] = action;
    event.data.data32[3] = XCB_BUTTON_INDEX_1;
    event.data.data32[4] = 1;  // a normal application
    xcb_send_event(connection, 0, rootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(connection);
}

}  // namespace

bool programPlacesWindows() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

bool beginSystemMove(QWidget *window, QPoint pressedAt)
{
    if (!window->windowHandle()) return false;
    xcb_connection_t *connection = x11Connection();
    // Elsewhere the compositor's move follows the press it was started by.
    if (!connection) return window->windowHandle()->startSystemMove();
    // Qt's own request would start from the last place of the pointer it has read, which under load
    // is already past the press: the window would lag behind the pointer by the difference for the
    // whole move. The window manager counts the move from the place given here.
    const xcb_atom_t moveResize = internAtom(connection, "_NET_WM_MOVERESIZE");
    if (moveResize == XCB_ATOM_NONE || !windowManagerMoves(connection, moveResize)) return false;
    // The press gave the window the pointer; the window manager must be able to take it.
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    sendMoveResize(connection, window, moveResize, pressedAt, kMove);
    return true;
}

void cancelSystemMove(QWidget *window, QPoint globalPosition)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window->windowHandle()) return;
    const xcb_atom_t moveResize = internAtom(connection, "_NET_WM_MOVERESIZE");
    if (moveResize == XCB_ATOM_NONE) return;
    sendMoveResize(connection, window, moveResize, globalPosition, kCancel);
}

// The X11 window manager takes the button's release with the pointer, so the window never sees it.
bool systemMoveDone(QWidget *) { return false; }

}  // namespace forms
