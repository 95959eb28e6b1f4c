// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A spreadsheet saved as CSV or TSV brought in as a set's words: a word, its picture's file and,
// optionally, its sound's file on each row.
#pragma once
#include "wordmaker/draft.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace wordmaker {

// The table's text: UTF-8 (a byte order mark dropped), or Latin-1 where the bytes are not UTF-8.
QString tableText(const QByteArray &bytes);

// The text's rows and their fields, split on `separator`, with fields in double quotes holding
// separators, line breaks and "" for a quote.
std::vector<QStringList> tableRows(const QString &text, QChar separator);

// The separator the text is written with: a tab, ';' or ','.
QChar tableSeparator(const QString &text);

class PictureLibrary;

// The table in the file at `path`, its files found beside it; a row with no picture takes the
// library's best one for its word, where a library is given and has one. It reads the disk, so it
// belongs on a thread other than a window's.
Imported importTable(const QString &path, const PictureLibrary *library = nullptr);

}  // namespace wordmaker
