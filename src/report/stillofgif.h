// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A GIF's still, as the game shows it: an animated picture is shown still on the page, at its first image.
#pragma once
#include <QByteArray>

namespace report {

// The GIF cut after its first image, with the trailer; the file as it is when it is not a GIF
// this can walk through.
QByteArray stillOfGif(const QByteArray &gif);

}  // namespace report
