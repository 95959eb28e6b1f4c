// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report page for parents and teachers: who, how many games, where the child stands with each
// of the 35 names, and the chart; in Spanish, one self-contained HTML file.
#pragma once
#include "record/recordreader.h"
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace report {

// `reading` is the player's record as read; `made` the time the page is made.
QByteArray reportPage(const record::Reading &reading, const QString &player, const QDateTime &made);

}  // namespace report
