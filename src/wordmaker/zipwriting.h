// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A word set's zip made in memory, the same bytes for the same entries: the word maker's and setpack's.
#pragma once
#include <QByteArray>
#include <QString>
#include <map>

namespace wordmaker {

// The zip of the entries (name to bytes), sorted by name, each deflated and carrying one fixed
// time and a plain file's attributes; empty, with `why` said, where libzip cannot make it.
QByteArray zipArchive(const std::map<QString, QByteArray> &entries, QString *why);

}  // namespace wordmaker
