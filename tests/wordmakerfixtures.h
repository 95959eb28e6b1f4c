// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the word maker's tests share: files written and read back, and ondileta-words run as a
// teacher runs it, its lines in English.
#pragma once
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace wordfixtures {

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#ifdef ONDILETA_WORDS
struct WordsRun {
    int status = -1;  // -1: it did not end by itself
    QString out, err;
    QString all() const { return out + err; }
};

// The program with its search path given (the computer's voice is looked for there).
inline WordsRun words(const QStringList &arguments, const QString &searchPath = qEnvironmentVariable("PATH"))
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LANGUAGE", "en");
    environment.insert("LANG", "en_GB.UTF-8");
    environment.insert("PATH", searchPath);
    environment.remove("LC_ALL");
    environment.remove("LC_MESSAGES");
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ONDILETA_WORDS), arguments);
    if (!program.waitForFinished(120000)) return {};
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardOutput()), QString::fromUtf8(program.readAllStandardError())};
}
#endif

}  // namespace wordfixtures
