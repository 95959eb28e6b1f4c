// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of libpulse the player uses, looked up when sound is first wanted rather than loaded
// with the program: the library and the many it brings would delay the first screen.
#pragma once
#include <pulse/pulseaudio.h>

namespace sound {

struct PulseApi {
// clang-format off
#define ONDILETA_PULSE_FUNCTIONS(X)                                                                          \
    X(pa_threaded_mainloop_new) X(pa_threaded_mainloop_free) X(pa_threaded_mainloop_start)                   \
    X(pa_threaded_mainloop_stop) X(pa_threaded_mainloop_lock) X(pa_threaded_mainloop_unlock)                 \
    X(pa_threaded_mainloop_get_api) X(pa_proplist_new) X(pa_proplist_free) X(pa_proplist_sets)                \
    X(pa_context_new_with_proplist) X(pa_context_unref) X(pa_context_connect) X(pa_context_disconnect)        \
    X(pa_context_get_state) X(pa_context_set_state_callback) X(pa_stream_new) X(pa_stream_unref)              \
    X(pa_stream_connect_playback) X(pa_stream_disconnect) X(pa_stream_write) X(pa_stream_set_write_callback)  \
    X(pa_stream_set_state_callback) X(pa_stream_get_state) X(pa_stream_drain) X(pa_operation_unref)           \
    X(pa_operation_cancel) X(pa_usec_to_bytes)
// clang-format on
#define ONDILETA_PULSE_MEMBER(name) decltype(&::name) name = nullptr;
    ONDILETA_PULSE_FUNCTIONS(ONDILETA_PULSE_MEMBER)
#undef ONDILETA_PULSE_MEMBER
};

// The library's functions, or null where the system has no libpulse. Loads it once.
const PulseApi *pulseApi();

}  // namespace sound
