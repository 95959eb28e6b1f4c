// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// firstframe_probe: starts a program and reads its first top-level window back from the X server
// until a patch of it shows enough pixels of one colour; prints the seconds from launch to map and
// from launch to that first complete frame.
#include <xcb/xcb.h>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Pixels of `colour` in the window's patch, or -1 while the server cannot read it back.
long countColour(xcb_connection_t *x, xcb_window_t window, const int patch[4], uint32_t colour)
{
    const auto cookie =
        xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, patch[0], patch[1], patch[2], patch[3], ~0u);
    xcb_get_image_reply_t *reply = xcb_get_image_reply(x, cookie, nullptr);
    if (!reply) return -1;
    long found = -1;
    // Depth 24 travels as 32-bit pixels; any other depth is not what the benchmark's server runs.
    if (reply->depth == 24 && xcb_get_image_data_length(reply) >= patch[2] * patch[3] * 4) {
        found = 0;
        const uint8_t *data = xcb_get_image_data(reply);
        for (long n = 0; n < long(patch[2]) * patch[3]; ++n) {
            uint32_t pixel;
            std::memcpy(&pixel, data + n * 4, 4);
            found += (pixel & 0xFFFFFF) == colour;
        }
    }
    std::free(reply);
    return found;
}
bool holdsPatch(xcb_connection_t *x, xcb_window_t window, const int patch[4])
{
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr);
    if (!g) return false;
    const bool holds = g->width >= patch[0] + patch[2] && g->height >= patch[1] + patch[3];
    std::free(g);
    return holds;
}
}  // namespace

int main(int argc, char **argv)
{
    if (argc < 8) {
        std::fputs("usage: firstframe_probe X Y WIDTH HEIGHT RRGGBB MIN_PIXELS PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    const int patch[4] = {std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])};
    const auto colour = static_cast<uint32_t>(std::strtoul(argv[5], nullptr, 16));
    const long enough = std::atol(argv[6]);
    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fputs("firstframe_probe: cannot open the display\n", stderr);
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr);  // the selection is in force

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);  // so that a program started through a wrapper ends with it
        execvp(argv[7], argv + 7);
        _exit(127);
    }
    setpgid(child, child);  // set from both sides, whichever runs first
    double mapped = -1, drawn = -1;
    xcb_window_t window = 0;
    // A program that ends or hangs before it maps a window must not hold the benchmark up.
    pollfd server{xcb_get_file_descriptor(x), POLLIN, 0};
    while (!window && since(start) < 20 && waitpid(child, nullptr, WNOHANG) == 0) {
        xcb_generic_event_t *event = xcb_poll_for_event(x);
        if (!event) {
            if (xcb_connection_has_error(x)) break;
            poll(&server, 1, 100);
            continue;
        }
        // Wine maps little windows of its own (an input method's, say) before the program's:
        // the window is the first that can hold the patch.
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const xcb_window_t shown = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
            const double at = since(start);
            if (holdsPatch(x, shown, patch)) {
                window = shown;
                mapped = at;
            }
        }
        std::free(event);
    }
    // A short pause between reads keeps the probe from crowding the program's own requests out
    // of the server, at a cost of a fraction of a millisecond in the figure.
    while (window && since(start) < 20) {
        if (countColour(x, window, patch, colour) >= enough) {
            drawn = since(start);
            break;
        }
        usleep(200);
    }
    kill(-child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(x);
    if (drawn < 0) return 1;
    std::printf("%.6f %.6f\n", mapped, drawn);  // seconds
    return 0;
}
