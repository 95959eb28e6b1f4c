// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the pointer's picture as the X server holds it now, read back with XFixes:
//   cursortool            "WIDTH HEIGHT XHOT YHOT OPAQUE_LEFT OPAQUE_TOP OPAQUE_RIGHT OPAQUE_BOTTOM"
// where the opaque box is the smallest rectangle holding every pixel that is not clear (right and
// bottom left out), so a test can tell where the picture's drawing lies against its hot spot.
#include <xcb/xcb.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <xcb/xfixes.h>

int main()
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "cursortool: no X display\n");
        return 1;
    }
    // The extension answers nothing before a client has said which version it speaks.
    free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 4, 0), nullptr));
    xcb_xfixes_get_cursor_image_reply_t *image =
        xcb_xfixes_get_cursor_image_reply(c, xcb_xfixes_get_cursor_image(c), nullptr);
    if (!image) {
        fprintf(stderr, "cursortool: the X server gave no cursor image\n");
        return 1;
    }
    const uint32_t *pixels = xcb_xfixes_get_cursor_image_cursor_image(image);
    int left = image->width, top = image->height, right = 0, bottom = 0;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            if (pixels[y * image->width + x] >> 24) {
                if (x < left) left = x;
                if (y < top) top = y;
                if (x + 1 > right) right = x + 1;
                if (y + 1 > bottom) bottom = y + 1;
            }
    printf("%d %d %d %d %d %d %d %d\n", image->width, image->height, image->xhot, image->yhot, left, top, right,
           bottom);
    free(image);
    xcb_disconnect(c);
    return 0;
}
