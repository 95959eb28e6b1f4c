// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// roundtrip: returns once the X server, the given windows' programs and, with --wm, the window
// manager have handled everything sent to them before it was started; the tests wait on it
// before checking that something did not happen, instead of sleeping for a guessed time.
//
// usage: roundtrip [--wm] WINDOW...
//
// Each window's program is pinged twice (_NET_WM_PING, answered to the root window by every Qt
// program and by our own catcher): the first answer comes after every event queued before it,
// the second after whatever handling those events posted for later. The window manager is
// asked for the frame extents of a window of our own and answers with a property on it. Exit
// status 1 where an answer does not come in time.
#include <xcb/xcb.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <vector>

namespace {

constexpr int kTimeoutMs = 20000;

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

void sendMessage(xcb_connection_t *c, xcb_window_t to, xcb_window_t about, xcb_atom_t type, std::uint32_t mask,
                 std::initializer_list<std::uint32_t> data)
{
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = about;
    event.type = type;
    int i = 0;
    for (std::uint32_t d : data) event.data.data32[i++] = d;
    xcb_send_event(c, 0, to, mask, reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}

// Waits for an event that `wanted` accepts; false after the time is up or on a lost connection.
template <typename Accept> bool waitFor(xcb_connection_t *c, Accept wanted)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    while (true) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
            const bool done = wanted(event);
            std::free(event);
            if (done) return true;
        }
        if (xcb_connection_has_error(c)) return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
    }
}

}  // namespace

int main(int argc, char **argv)
{
    bool windowManager = false;
    std::vector<xcb_window_t> windows;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--wm") windowManager = true;
        else windows.push_back(static_cast<xcb_window_t>(std::strtoul(argv[i], nullptr, 0)));
    }
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "roundtrip: no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS"), ping = atom(c, "_NET_WM_PING");
    // Answers to pings are sent to the root window for structure or substructure listeners.
    const std::uint32_t rootMask[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, rootMask);

    std::uint32_t stamp = 1;
    for (xcb_window_t w : windows)
        for (int round = 0; round < 2; ++round, ++stamp) {
            sendMessage(c, w, w, protocols, XCB_EVENT_MASK_NO_EVENT, {ping, stamp, w});
            const bool answered = waitFor(c, [&](xcb_generic_event_t *e) {
                if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
                const auto *m = reinterpret_cast<xcb_client_message_event_t *>(e);
                return m->type == protocols && m->data.data32[0] == ping && m->data.data32[1] == stamp &&
                       m->data.data32[2] == w;
            });
            if (!answered) {
                std::fprintf(stderr, "roundtrip: window 0x%x did not answer its ping\n", w);
                return 1;
            }
        }

    if (windowManager) {
        const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS"), extents = atom(c, "_NET_FRAME_EXTENTS");
        const xcb_window_t own = xcb_generate_id(c);
        const std::uint32_t mask[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, own, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, mask);
        sendMessage(c, root, own, request, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                    {});
        const bool answered = waitFor(c, [&](xcb_generic_event_t *e) {
            return (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                   reinterpret_cast<xcb_property_notify_event_t *>(e)->atom == extents;
        });
        if (!answered) {
            std::fprintf(stderr, "roundtrip: the window manager did not answer\n");
            return 1;
        }
    }
    // And the server itself: a request with a reply comes back after everything before it.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
    return 0;
}
