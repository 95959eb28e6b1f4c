// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's Windows player driven line by line from standard input, for the check under Wine:
// "play FILE..." plays, "stop" stops, "end" ends as the game does; each answers on standard
// output with how long the call kept the caller.
#include "sound/player.h"
#include <QCoreApplication>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const std::unique_ptr<sound::Player> player = sound::makePlayer();
    if (argc > 1 && std::string(argv[1]) == "--start") player->start();
    std::printf("ready\n");
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const QStringList words = QString::fromStdString(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty()) continue;
        const auto before = std::chrono::steady_clock::now();
        if (words[0] == QLatin1String("play")) player->play(words.mid(1));
        else if (words[0] == QLatin1String("stop")) player->stop();
        else if (words[0] == QLatin1String("end")) player->endNow();
        const auto took =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - before);
        std::printf("%s %lld\n", qPrintable(words[0]), static_cast<long long>(took.count()));
        std::fflush(stdout);
        if (words[0] == QLatin1String("end")) break;
    }
    return 0;
}
