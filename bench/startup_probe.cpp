// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// startup_probe: starts a program and waits until the X server maps its first top-level window;
// prints the seconds from launch to map and the program's peak resident memory over its first
// half second.
#include <xcb/xcb.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fputs("usage: startup_probe PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fputs("startup_probe: cannot open the display\n", stderr);
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr);  // the selection is in force

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    double mapped = -1;
    while (xcb_generic_event_t *event = xcb_wait_for_event(x)) {
        const bool map = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        std::free(event);
        if (map) {
            mapped = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    // Peak memory is read once the first screen has been drawn, not at the instant of mapping.
    usleep(500 * 1000);
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    xcb_disconnect(x);
    if (mapped < 0) return 1;
    std::printf("%.6f %ld\n", mapped, usage.ru_maxrss);  // seconds, KiB
    return 0;
}
