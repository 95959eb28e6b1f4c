// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// File names of the children's records: percent-encoded names, or a hash for very long ones;
// found by their exact names, whatever case the folder's listing ignores.
#include "record/childfiles.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace record {

namespace {
constexpr qsizetype kLongestEncoded = 180;  // bytes: with its prefix and suffix, well under 255

QString encodedName(const QString &child, const char *prefix, bool upperPlain)
{
    const QString name = childName(child);
    if (name.isEmpty()) return QStringLiteral("record.jsonl");
    const QByteArray bytes = name.toUtf8();
    QByteArray encoded;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (upperPlain && c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_';
        if (plain) encoded += ch;
        else encoded += '%' + QByteArray::number(c, 16).rightJustified(2, '0').toUpper();
    }
    // The hash's hex digits are lower case, of the name's exact bytes: apart in any case already.
    if (encoded.size() > kLongestEncoded)
        return QStringLiteral("record-h-%1.jsonl")
            .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(40)));
    return QStringLiteral("%1%2.jsonl").arg(QLatin1String(prefix), QString::fromLatin1(encoded));
}

QString asideFrom(const QString &entry, const QString &record)
{
    const QString mark = record + QStringLiteral(".damaged-");
    return entry.startsWith(mark, Qt::CaseSensitive) ? mark : QString();
}

QString asideFolded(const QString &entry, const QString &record)
{
    const QString mark = record + QStringLiteral(".damaged-");
    return entry.startsWith(mark, Qt::CaseInsensitive) ? mark : QString();
}
}  // namespace

QString childName(const QString &typed) { return typed.trimmed().normalized(QString::NormalizationForm_C); }

QString recordFileName(const QString &child) { return encodedName(child, "record-p-", true); }

QString caseKeptFileName(const QString &child) { return encodedName(child, "record-c-", false); }

QString chosenFileName(const QStringList &listing, const QString &child)
{
    const QString first = recordFileName(child), kept = caseKeptFileName(child);
    if (listing.contains(kept, Qt::CaseSensitive)) return kept;
    bool exactly = false, another = false;
    for (const QString &entry : listing) {
        if (entry.compare(first, Qt::CaseInsensitive) != 0) continue;
        (entry == first ? exactly : another) = true;
    }
    return exactly || !another ? first : kept;
}

ChildFiles childFilesIn(const QString &directory, const QString &child)
{
    const QString first = recordFileName(child), kept = caseKeptFileName(child);
    ChildFiles files;
    const QDir dir(directory);
    // Listed without a name filter: the filter ignores case, and so would take another child's.
    const QStringList listing =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : listing) {
        if (entry == first || entry == kept) files.records.append(dir.filePath(entry));
        else if (!asideFrom(entry, first).isEmpty() || !asideFrom(entry, kept).isEmpty()) {
            const QFileInfo copy(dir.filePath(entry));
            if (!copy.isDir() || copy.isSymLink()) files.aside.append(copy.filePath());  // a folder holds no games
        } else if (entry.compare(first, Qt::CaseInsensitive) == 0 || !asideFolded(entry, first).isEmpty())
            files.shared.append(dir.filePath(entry));
    }
    // The copies' names end in the date they were moved: oldest first, whichever name they had.
    std::sort(files.aside.begin(), files.aside.end(), [](const QString &a, const QString &b) {
        return a.mid(a.indexOf(QStringLiteral(".damaged-"))) < b.mid(b.indexOf(QStringLiteral(".damaged-")));
    });
    return files;
}

QStringList childFiles(const QString &directory, const QString &child)
{
    const ChildFiles files = childFilesIn(directory, child);
    return files.records + files.aside;
}

}  // namespace record
