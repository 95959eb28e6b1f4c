// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The name of each animal's picture among the pictures embedded in the program (cmake/Assets.cmake).
#pragma once
#include <QChar>
#include <QString>

namespace pictures {

// Question n's picture: ":/pictures/image01.gif" to ":/pictures/image35.gif", at the designed size
// (the window takes the "@2x" one beside it on a doubled screen).
inline QString animalPicture(int n) { return QStringLiteral(":/pictures/image%1.gif").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace pictures
