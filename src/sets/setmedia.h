// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A word's picture and sound checked in memory: what they are, and whether they are within limits.
#pragma once
#include <QByteArray>
#include <QSize>
#include <optional>

namespace sets {

struct Picture {
    QByteArray format;  // "png", "jpeg", "gif" or "svg"
    QSize size;         // as drawn at its own size
};

// The picture as its header has it, if it is one of the formats a set may hold and, with
// `decode`, it decodes whole; a picture past kMostPictureSide is given with its size, undecoded,
// for the caller to refuse.
std::optional<Picture> readPicture(const QByteArray &bytes, bool decode = true);

// A WAV file's length in seconds, from its header and the samples it really holds; nothing for a
// file that is not PCM WAV.
std::optional<double> wavSeconds(const QByteArray &bytes);

}  // namespace sets
