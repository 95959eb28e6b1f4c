// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Walks the GIF's blocks (header, screen descriptor, colour table, extensions, the first image)
// and ends the file there; a browser would play the frames after it.
#include "report/stillofgif.h"

namespace report {

namespace {
// Skips a run of data sub-blocks; false when the file ends inside it.
bool skipSubBlocks(const QByteArray &gif, qsizetype &at)
{
    while (at < gif.size()) {
        const int size = uchar(gif[at++]);
        if (size == 0) return true;
        at += size;
    }
    return false;
}

qsizetype colourTableSize(uchar flags) { return (flags & 0x80) ? 3 * (qsizetype(1) << ((flags & 0x07) + 1)) : 0; }
}  // namespace

QByteArray stillOfGif(const QByteArray &gif)
{
    if (gif.size() < 13 || !gif.startsWith("GIF8")) return gif;
    qsizetype at = 13 + colourTableSize(uchar(gif[10]));
    while (at < gif.size()) {
        const uchar block = uchar(gif[at]);
        if (block == 0x21) {  // an extension: label, then sub-blocks
            at += 2;
            if (!skipSubBlocks(gif, at)) return gif;
        } else if (block == 0x2C) {  // the first image: descriptor, its own colours, its data
            if (at + 10 > gif.size()) return gif;
            at += 10 + colourTableSize(uchar(gif[at + 9]));
            ++at;  // the LZW code size
            if (!skipSubBlocks(gif, at)) return gif;
            return gif.left(at) + char(0x3B);
        } else {
            return gif;
        }
    }
    return gif;
}

}  // namespace report
