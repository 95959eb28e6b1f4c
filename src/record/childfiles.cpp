// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// File names of the children's records: percent-encoded names, or a hash for very long ones.
#include "record/childfiles.h"
#include <QCryptographicHash>
#include <QDir>

namespace record {

namespace {
constexpr qsizetype kLongestEncoded = 180;  // bytes: with its prefix and suffix, well under 255
}

QString childName(const QString &typed) { return typed.trimmed().normalized(QString::NormalizationForm_C); }

QString recordFileName(const QString &child)
{
    const QString name = childName(child);
    if (name.isEmpty()) return QStringLiteral("record.jsonl");
    const QByteArray bytes = name.toUtf8();
    QByteArray encoded;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (plain) encoded += ch;
        else encoded += '%' + QByteArray::number(c, 16).rightJustified(2, '0').toUpper();
    }
    if (encoded.size() > kLongestEncoded)
        return QStringLiteral("record-h-%1.jsonl")
            .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(40)));
    return QStringLiteral("record-p-%1.jsonl").arg(QString::fromLatin1(encoded));
}

QStringList childFiles(const QString &directory, const QString &child)
{
    const QString file = recordFileName(child);
    QStringList files;
    const QDir dir(directory);
    const QFileInfo record(dir.filePath(file));
    if (record.exists() || record.isSymLink()) files.append(record.filePath());  // a link is deleted, never followed
    for (const QString &aside :
         dir.entryList({file + QStringLiteral(".damaged-*")}, QDir::Files | QDir::Hidden | QDir::System))
        files.append(dir.filePath(aside));
    return files;
}

}  // namespace record
