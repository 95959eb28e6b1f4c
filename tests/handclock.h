// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The scan's clock in the window tests, which the test moves by hand.
#pragma once
#include "keys/scanning.h"

// Time stands still until the test moves it; ticks fall due as a repeating timer's would.
class HandClock final : public keys::ScanClock {
public:
    void start(int milliseconds) override
    {
        period = milliseconds;
        due = nowMs + milliseconds;
        running = true;
    }
    void stop() override { running = false; }
    qint64 now() const override { return nowMs; }
    void advance(int milliseconds)
    {
        const long end = nowMs + milliseconds;
        while (running && due <= end) {
            nowMs = due;
            due += period;
            onTick();
        }
        nowMs = end;
    }
    long nowMs = 0, due = 0;
    int period = 0;
    bool running = false;
};
