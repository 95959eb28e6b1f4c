// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The class of twenty-five pupils that the class view's program tests run ondileta --class over,
// and each pupil's games as the child's report reads them.
#pragma once
#include "classtree.h"
#include "practice/names.h"
#include "practice/standing.h"
#include "record/childfiles.h"
#include "record/recordreader.h"
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

// The built program's end, and what it said.
struct Ran {
    int status = -1;
    QString out, err;
};

// The program run as the teacher, whose own places (the sets' folders, the lab's settings) are
// those of `teacher`, or of a folder with nothing in it.
inline Ran ondileta(const QStringList &arguments, const QString &teacher = {}, const QMap<QString, QString> &more = {})
{
    static const QTemporaryDir nobody;
    const QDir home(teacher.isEmpty() ? nobody.path() : teacher);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *gone : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE"})
        env.remove(QLatin1String(gone));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), home.filePath(QStringLiteral("lab")));
    for (auto i = more.begin(); i != more.end(); ++i) env.insert(i.key(), i.value());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ONDILETA_PROGRAM), QStringList{QStringLiteral("--language=es")} + arguments);
    if (!p.waitForFinished(120000)) return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// The same with more of the environment: `more` over the teacher's.
inline Ran ondileta(const QStringList &arguments, const QMap<QString, QString> &more)
{
    return ondileta(arguments, QString(), more);
}

inline QString stateWord(practice::State s)
{
    switch (s) {
    case practice::State::Known: return QStringLiteral("La sabe");
    case practice::State::Learning: return QStringLiteral("Aprendiendo");
    case practice::State::NotYet: break;
    }
    return QString::fromUtf8("Aún no ha salido");
}

inline QString animal(int question) { return QString::fromUtf8(quiz::questions()[size_t(question - 1)].right); }

class ClassProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Twenty-five pupils: games and practice rounds of the animals and of two sets, over a
        // month; each pupil's record in a folder of its own, as the game keeps it in a home.
        for (int n = 1; n <= 22; ++n) {
            const QString name = QStringLiteral("Alumno %1").arg(n, 2, 10, QLatin1Char('0'));
            const QString folder = QStringLiteral("6B/%1/.local/share/ondileta").arg(name);
            pupils.append(name);
            for (int g = 0; g < 1 + n % 4; ++g) {
                std::vector<Said> answers;
                for (int q = 1; q <= 1 + (n + g) % 7; ++q)
                    answers.push_back({q, (q + n + g) % 4 == 0 ? QStringList{animal(q % 35 + 1)} : QStringList{}});
                tree.play(folder, name, ClassTree::day(3, 1 + g * 3 + n % 3), answers, nullptr, g == 2);
            }
            if (n % 3 == 0)
                tree.play(folder, name, ClassTree::day(3, 20), {{1}, {3, {QStringLiteral("red")}}, {2}}, &kColours);
            if (n % 4 == 0) tree.play(folder, name, ClassTree::day(3, 21), {{2, {QStringLiteral("apple")}}}, &kFruit);
        }
        // One pupil in two folders: the school's computer and a stick from home.
        tree.play(QStringLiteral("Casa/Alumno 03"), QStringLiteral("Alumno 03"), ClassTree::day(3, 25), {{1}, {2}});
        // A name that is HTML, quotes and a formula.
        odd = QStringLiteral("=HYPERLINK(\"x\") <b>Jo's</b>");
        tree.play(QStringLiteral("6B/raro"), odd, ClassTree::day(3, 2), {{1, {QStringLiteral("<i>")}}});
        pupils.append(odd);
        // A pupil who has not played yet, and one whose record has a damaged line.
        QDir().mkpath(tree.folder(QStringLiteral("6B/Nuevo")));
        QFile(tree.folder(QStringLiteral("6B/Nuevo/record.jsonl"))).open(QIODevice::WriteOnly);
        pupils.append(QStringLiteral("Nuevo"));
        tree.play(QStringLiteral("6B/Roto"), QString(), ClassTree::day(3, 4), {{1}, {2}});
        QFile damaged(tree.folder(QStringLiteral("6B/Roto/record.jsonl")));
        damaged.open(QIODevice::Append);
        damaged.write("{\"damaged\n");
        damaged.close();
        pupils.append(QStringLiteral("Roto"));
        // What cannot be read: a file that is no record, and, where the test is not root, one
        // that may not be read.
        QFile junk(tree.folder(QStringLiteral("6B/Basura/record.jsonl")));
        QDir().mkpath(tree.folder(QStringLiteral("6B/Basura")));
        junk.open(QIODevice::WriteOnly);
        junk.write("PK\x03\x04 not a record\n");
        junk.close();
        if (::geteuid() != 0) {
            tree.play(QStringLiteral("6B/Cerrado"), QString(), ClassTree::day(3, 4), {{1}});
            ::chmod(QFile::encodeName(tree.folder(QStringLiteral("6B/Cerrado/record.jsonl"))).constData(), 0);
        }
        ASSERT_EQ(pupils.size(), 25);
    }

    // The pupil's games as the child's report reads each of the pupil's records, those of two
    // places by their dates.
    std::vector<record::Game> gamesOf(const QString &name) const
    {
        std::vector<record::Game> games;
        const QString named = record::childName(name) == name ? name : QString();
        QStringList folders;
        if (name == odd) folders = {QStringLiteral("6B/raro")};
        else if (name == QLatin1String("Nuevo") || name == QLatin1String("Roto"))
            folders = {QStringLiteral("6B/") + name};
        else folders = {QStringLiteral("6B/%1/.local/share/ondileta").arg(name)};
        if (name == QLatin1String("Alumno 03")) folders.append(QStringLiteral("Casa/Alumno 03"));
        for (const QString &f : folders) {
            const bool own = name != QLatin1String("Nuevo") && name != QLatin1String("Roto");
            const record::Reading r = record::readChildRecord(tree.folder(f), own ? name : QString());
            games.insert(games.end(), r.games.begin(), r.games.end());
        }
        std::stable_sort(games.begin(), games.end(),
                         [](const record::Game &a, const record::Game &b) { return a.startMs < b.startMs; });
        return games;
    }

    ClassTree tree;
    QStringList pupils;
    QString odd;
};
