// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Contact sheets: every picture as the game will show it, on the sail, numbered.
#pragma once
#include <QStringList>

// Items are "file.svg" or "file.svg:WxH" (drawn stretched to a W x H box, as the game's
// stretching boxes do). Writes a PNG enlarged `scale` times with square pixels.
void writeSheet(const QString &outPath, int scale, const QStringList &items);
