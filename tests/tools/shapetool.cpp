// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tests need to know about the window's shape, printed one rectangle to a line
// as "x y width height":
//   shapetool region                   the region the program cuts its window to, as the program
//                                      builds it: on the offscreen platform, no display needed,
//                                      unless QT_QPA_PLATFORM names another (the screen's DPI counts)
//   shapetool bounding WINDOW          the X server's bounding shape of a window (by its id)
//   shapetool catcher WxH+X+Y COLOUR   a plain window of our own that keeps below all others,
//                                      prints "window ID" once it is mapped and "press BUTTON X Y"
//                                      (window pixels) for each button press it gets, and answers
//                                      pings as programs do, until its X server goes away
#include "forms/endprogram.h"
#include "forms/regions.h"
#include "window/windowshape.h"
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/shape.h>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: shapetool region | bounding WINDOW | catcher WxH+X+Y RRGGBB\n");
    return 2;
}

int printRegion(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::int32_t handle = 0;
    window::BuildWindowRegion(1, 1, 0, 0, handle);
    for (const QRect &r : forms::regionArea(handle)) std::printf("%d %d %d %d\n", r.x(), r.y(), r.width(), r.height());
    // Ends as the game does, with Qt still up: Qt 6.8 leaks a cycle of its Unix services object
    // when the application is torn down, which a checked build would report as the tool's.
    forms::endProgram();
    return 0;
}

xcb_connection_t *connect()
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "shapetool: no X display\n");
        std::exit(1);
    }
    return c;
}

int printBounding(const char *id)
{
    xcb_connection_t *c = connect();
    const auto window = static_cast<xcb_window_t>(std::strtoul(id, nullptr, 0));
    xcb_generic_error_t *error = nullptr;
    std::unique_ptr<xcb_shape_get_rectangles_reply_t, decltype(&std::free)> reply(
        xcb_shape_get_rectangles_reply(c, xcb_shape_get_rectangles(c, window, XCB_SHAPE_SK_BOUNDING), &error),
        &std::free);
    if (!reply) {
        std::fprintf(stderr, "shapetool: no shape for window %s (error %d)\n", id, error ? error->error_code : -1);
        return 1;
    }
    const xcb_rectangle_t *r = xcb_shape_get_rectangles_rectangles(reply.get());
    for (int i = 0, n = xcb_shape_get_rectangles_rectangles_length(reply.get()); i < n; ++i)
        std::printf("%d %d %d %d\n", r[i].x, r[i].y, r[i].width, r[i].height);
    xcb_disconnect(c);
    return 0;
}

int catchPresses(const char *geometry, const char *colour)
{
    unsigned width = 0, height = 0;
    int x = 0, y = 0;
    if (std::sscanf(geometry, "%ux%u+%d+%d", &width, &height, &x, &y) != 4) return usage();
    xcb_connection_t *c = connect();
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    // Override-redirect: where it is asked to be, whether a window manager runs or not.
    const std::uint32_t values[] = {static_cast<std::uint32_t>(std::strtoul(colour, nullptr, 16)), 1,
                                    XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_EXPOSURE |
                                        XCB_EVENT_MASK_VISIBILITY_CHANGE};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    xcb_map_window(c, window);
    xcb_flush(c);
    bool announced = false;
    while (xcb_generic_event_t *event = xcb_wait_for_event(c)) {
        switch (event->response_type & 0x7f) {
        case XCB_EXPOSE:
            if (!announced) {
                std::printf("window 0x%x\n", window);
                announced = true;
            }
            break;
        case XCB_VISIBILITY_NOTIFY:
            // Nothing over it: a window manager stacked the others below it. Back to the bottom.
            if (reinterpret_cast<xcb_visibility_notify_event_t *>(event)->state == XCB_VISIBILITY_UNOBSCURED) {
                const std::uint32_t below[] = {XCB_STACK_MODE_BELOW};
                xcb_configure_window(c, window, XCB_CONFIG_WINDOW_STACK_MODE, below);
                xcb_flush(c);
            }
            break;
        case XCB_BUTTON_PRESS: {
            const auto *press = reinterpret_cast<xcb_button_press_event_t *>(event);
            std::printf("press %d %d %d\n", press->detail, press->event_x, press->event_y);
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            // A ping (WM_PROTOCOLS, _NET_WM_PING), answered to the root window as programs do:
            // once it is answered, every press before it has been written out.
            auto reply = *reinterpret_cast<xcb_client_message_event_t *>(event);
            if (reply.format != 32 || reply.data.data32[2] != window) break;
            std::fflush(stdout);
            reply.window = screen->root;
            xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                           reinterpret_cast<const char *>(&reply));
            xcb_flush(c);
            break;
        }
        default: break;
        }
        std::fflush(stdout);
        std::free(event);
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "region") == 0) return printRegion(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "bounding") == 0) return printBounding(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "catcher") == 0) return catchPresses(argv[2], argv[3]);
    return usage();
}
