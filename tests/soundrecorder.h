// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the sound server in window tests: it keeps every play the game asks for.
#pragma once
#include "sound/output.h"
#include <QHash>
#include <vector>

class SoundRecorder final : public sound::Output {
public:
    void play(const QStringList &clips) override { plays.push_back(clips); }
    void stop() override { ++stops; }
    void keep(const QString &path, sound::SharedClip clip) override { kept.insert(path, std::move(clip)); }
    std::vector<QStringList> plays;
    int stops = 0;
    QHash<QString, sound::SharedClip> kept;
};
