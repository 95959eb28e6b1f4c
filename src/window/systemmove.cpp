// System moves through QWindow; on X11 a cancel is the EWMH move-resize message of its own.
#include "window/systemmove.h"
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstring>
#include <xcb/xcb.h>

namespace forms {

// Hands a drag of the window to the window system and can call it off again. Starting goes through
// QWindow whatever the platform, while cancelling speaks to the X server itself and returns early
// elsewhere, and both need the widget's native window to exist.
bool programPlacesWindows() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

bool beginSystemMove(QWidget *window)
{
    return window->windowHandle() && window->windowHandle()->startSystemMove();
}

void cancelSystemMove(QWidget *window, QPoint globalPosition)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window->windowHandle()) return;
    xcb_connection_t *connection = x11->connection();
    static const char name[] = "_NET_WM_MOVERESIZE";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (!atom) return;
    constexpr std::uint32_t kCancel = 11;  // _NET_WM_MOVERESIZE_CANCEL
    // X counts in device pixels, Qt in logical ones: at a ratio of 2, (100, 50) goes out as (200,
    // 100).
    const QPoint native = globalPosition * window->devicePixelRatioF();
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window->windowHandle()->winId());
    event.type = atom->atom;
    event.data.data32[0] = static_cast<std::uint32_t>(native.x());
    event.data.data32[1] = static_cast<std::uint32_t>(native.y());
    event.data.data32[2] = kCancel;
    event.data.data32[3] = XCB_BUTTON_INDEX_1;
    event.data.data32[4] = 1;  // a normal application
    free(atom);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // The window manager selects these masks on the root window, so the message reaches it rather
    // than the window named in the event.
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
    // xcb only queues requests; this sends them now.
    xcb_flush(connection);
}

}  // namespace forms
