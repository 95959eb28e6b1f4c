// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The hand pointer, drawn at the window's scale with its hot spot where the window system reads it.
#pragma once
#include <QCursor>
#include <QPoint>
#include <QString>

namespace forms {

// The pointer from a picture file, for a screen with that device pixel ratio: as large as the
// design's picture at the window's scale, from the double render where that is the finer one.
// The hot spot is given in pixels of the design's picture.
QCursor handCursor(const QString &path, QPoint hotSpot, qreal devicePixelRatio);

}  // namespace forms
