// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's operations on the disk, one file of them for each kind of system: the file
// read without waiting on what lies in its place (settingsfile::load), and replaced whole.
#pragma once
#include <QByteArray>
#include <QString>

namespace settings::settingsfile {

struct Loaded;

// What load() read (`got` bytes of at most kMostBytes + 1), kept as the file's, cut at the last
// whole line where the file goes on.
void keepRead(Loaded &loaded, QByteArray bytes, qsizetype got);

// The bytes written to a file beside the target and renamed over it, so that a game starting
// meanwhile, or a power cut, finds the old file or the new one, each whole. `mode`: the
// permission bits the file is to have, where files have them.
bool replace(const QString &target, const QByteArray &bytes, unsigned mode);

}  // namespace settings::settingsfile
