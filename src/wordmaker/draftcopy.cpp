// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The copy of the work in a format of its own: a set may not hold what a draft in the making does
// (no picture yet, no title), and the copy must hold it all.
#include "wordmaker/draftcopy.h"
#include "sets/limits.h"
#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QSaveFile>

namespace wordmaker {

namespace {
constexpr char kMagic[] = "ondileta-words draft\n";
constexpr quint32 kVersion = 1;
constexpr QDataStream::Version kStream = QDataStream::Qt_6_4;
// A copy holds what a set may, and the work past it that the window refuses later; far past that
// is no copy of the window's.
constexpr quint32 kMostWords = 100000;
constexpr qint64 kMostCopyBytes = 4 * qint64(sets::kMostSetBytes) + 64 * qint64(sets::kMegabyte);

QDataStream &operator<<(QDataStream &out, const DraftWord &word)
{
    return out << word.written << word.picture << word.pictureFormat << word.pictureSource << word.sound
               << word.soundSource << word.attribution;
}

QDataStream &operator>>(QDataStream &in, DraftWord &word)
{
    return in >> word.written >> word.picture >> word.pictureFormat >> word.pictureSource >> word.sound >>
           word.soundSource >> word.attribution;
}
}  // namespace

QByteArray draftCopy(const Draft &draft)
{
    QByteArray bytes(kMagic);
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setVersion(kStream);
    out << kVersion << draft.id << draft.title << draft.author << draft.licence
        << qint32(draft.order == sets::Order::Shuffled ? 1 : 0) << quint32(draft.words.size());
    for (const DraftWord &word : draft.words) out << word;
    return bytes;
}

std::optional<Draft> readDraftCopy(const QByteArray &bytes)
{
    if (!bytes.startsWith(kMagic)) return std::nullopt;
    QDataStream in(bytes.mid(qsizetype(sizeof kMagic - 1)));
    in.setVersion(kStream);
    quint32 version = 0, count = 0;
    qint32 order = 0;
    Draft draft;
    in >> version;
    if (version != kVersion) return std::nullopt;
    in >> draft.id >> draft.title >> draft.author >> draft.licence >> order >> count;
    if (in.status() != QDataStream::Ok || count > kMostWords) return std::nullopt;
    draft.order = order == 1 ? sets::Order::Shuffled : sets::Order::InOrder;
    for (quint32 w = 0; w < count; ++w) {
        DraftWord word;
        in >> word;
        if (in.status() != QDataStream::Ok) return std::nullopt;
        draft.words.push_back(std::move(word));
    }
    if (!in.atEnd()) return std::nullopt;
    return draft;
}

bool writeDraftCopy(const Draft &draft, const QString &path)
{
    const QByteArray bytes = draftCopy(draft);
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
    file.cancelWriting();
    return false;
}

std::optional<Draft> readDraftCopyFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMostCopyBytes) return std::nullopt;
    return readDraftCopy(file.readAll());
}

}  // namespace wordmaker
