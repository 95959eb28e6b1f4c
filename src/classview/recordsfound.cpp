// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The walk through the teacher's folders, a folder at a time, links passed by.
#include "classview/recordsfound.h"
#include "language/text.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace classview {

namespace {
// The names the writer gives (record/childfiles.cpp), and its copies': ".damaged-" and the date.
const QRegularExpression &recordPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^record(?:-[pch]-[A-Za-z0-9%_-]+)?\\.jsonl(\\.damaged-.+)?$"));
    return pattern;
}

// A folder is gone into only so deep: a class's tree is a few folders deep, a loop of folders
// (bind mounts) is not.
constexpr int kDeepest = 32;

struct Walk {
    RecordsFound found;
    void folder(const QString &path, const QString &pupil, int depth);
    void file(const QFileInfo &info, const QString &pupil, std::vector<RecordFile> &into);
};

void Walk::file(const QFileInfo &info, const QString &pupil, std::vector<RecordFile> &into)
{
    bool aside = false;
    if (!isRecordName(info.fileName(), &aside)) return;
    if (info.isSymLink()) {
        found.unread.push_back({info.filePath(), language::tr("message", "es un enlace simb\u00f3lico; no se sigue")});
        return;
    }
    // A folder or a FIFO of a record's name holds no games; the reader says what it is.
    into.push_back({info.filePath(), pupil, info.fileName(), aside});
}

void Walk::folder(const QString &path, const QString &pupil, int depth)
{
    const QDir dir(path);
    if (!QFileInfo(path).isReadable() || !QFileInfo(path).isExecutable()) {
        found.unread.push_back({path, language::tr("message", "no se puede abrir la carpeta (permiso denegado)")});
        return;
    }
    if (depth > kDeepest) {
        found.unread.push_back({path, language::tr("message", "est\u00e1 a demasiada profundidad; no se entra")});
        return;
    }
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // The copies first, oldest first, then the record: as the child's report reads them.
    std::vector<RecordFile> here;
    for (const QFileInfo &entry : entries)
        if (!entry.isDir() || entry.isSymLink()) file(entry, pupil, here);
    std::stable_sort(here.begin(), here.end(),
                     [](const RecordFile &a, const RecordFile &b) { return a.aside > b.aside; });
    for (RecordFile &f : here) found.files.push_back(std::move(f));
    for (const QFileInfo &entry : entries)
        if (entry.isDir() && !entry.isSymLink())
            folder(entry.filePath(), pupil.isEmpty() ? entry.fileName() : pupil, depth + 1);
}
}  // namespace

bool isRecordName(const QString &fileName, bool *aside)
{
    const QRegularExpressionMatch m = recordPattern().match(fileName);
    if (aside) *aside = m.hasMatch() && m.capturedLength(1) > 0;
    return m.hasMatch();
}

QString nameInFileName(const QString &fileName)
{
    if (!fileName.startsWith(QLatin1String("record-p-")) && !fileName.startsWith(QLatin1String("record-c-"))) return {};
    const qsizetype end = fileName.indexOf(QLatin1String(".jsonl"));
    if (end < 0) return {};
    return QString::fromUtf8(QByteArray::fromPercentEncoding(fileName.mid(9, end - 9).toLatin1()));
}

RecordsFound findRecords(const QStringList &folders)
{
    Walk walk;
    for (const QString &given : folders) {
        const QFileInfo info(given);
        if (info.isDir() && !info.isSymLink()) {
            // The pupils' folders lie below the one given; a record in it is of the folder's name.
            const QString path = QDir::cleanPath(info.absoluteFilePath());
            const qsizetype before = qsizetype(walk.found.files.size());
            walk.folder(path, QString(), 0);
            for (size_t i = size_t(before); i < walk.found.files.size(); ++i)
                if (walk.found.files[i].pupilFolder.isEmpty()) walk.found.files[i].pupilFolder = info.fileName();
        } else if (info.exists() && isRecordName(info.fileName()) && !info.isSymLink()) {
            walk.file(info, info.absoluteDir().dirName(), walk.found.files);
        } else {
            const QString why = !info.exists() && !info.isSymLink() ? language::tr("message", "no existe")
                                : info.isSymLink() ? language::tr("message", "es un enlace simb\u00f3lico; no se sigue")
                                                   : language::tr("message", "no es un registro de Ondileta");
            walk.found.unread.push_back({given, why});
        }
    }
    return std::move(walk.found);
}

}  // namespace classview
