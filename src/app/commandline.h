// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: what it asks for, or the text to print and the status to leave with.
#pragma once
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace app {

struct CommandLine {
    bool run = true;
    int status = 0;                            // when not run
    QString out, error;                        // for standard output and standard error
    std::optional<bool> muted;                 // --mute or --sound: the sound for this run, over the kept choice
    QList<QPair<QString, QVariant>> settings;  // settings for this run, over the files, by key
    bool forget = false;                       // --forget: delete the child's record instead of playing
    bool report = false;                       // --report: write the report instead of playing...
    QString reportFile;                        // ...to this file (--report=FILE), or open it in the browser
    bool practice = false;                     // --practice: a practice round from the record, not the usual game
    // --class FOLDER...: the teacher's page of the class from the records beneath the folders,
    // written to reportFile (--report=FILE) or opened in the browser, and its table to --csv=FILE.
    // With no folder, those the settings keep (class/folders), or the folder chooser's; --choose
    // asks the chooser again.
    bool classView = false;
    bool chooseFolder = false;
    QStringList classFolders;
    QString csvFile;
    QDate since, until;  // --since, --until: the games' days, each may be null
    QString classSet;    // --set with --class: the one set the page shows, by its title or id
};

// The arguments with the program's name first, as QCoreApplication::arguments() gives them.
CommandLine readCommandLine(const QStringList &arguments);

// The value of the last --language (or -language, with = or a space), looked for before the
// command line is read so that all it says is said in that language; empty when none is given.
QString languageAsked(const QStringList &arguments);

}  // namespace app
