// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The set.json files of a folder checked against the word sets' schema by Python's jsonschema, for
// the tests of sets made by the tests and of the sets the build packs.
#pragma once
#include <QProcess>
#include <QString>

struct SchemaCheck {
    int status = -1;  // 0: every file as the schema says; 77: the checker or jsonschema is missing
    QString output;
};

inline SchemaCheck checkSchema(const QString &folder)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(ONDILETA_SCHEMA_CHECK), QStringLiteral(ONDILETA_WORD_SET_SCHEMA), folder});
    if (!python.waitForFinished(60000)) return {-1, QStringLiteral("the schema check did not finish")};
    return {python.exitCode(), QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError())};
}
