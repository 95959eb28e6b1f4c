// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The library's index read, and a typed word matched against its words.
#include "wordmaker/picturelibrary.h"
#include "sets/limits.h"
#include <QDir>
#include <QFile>
#include <QSet>
#include <algorithm>

namespace wordmaker {

namespace {

// A name as it is compared: lower case, no accents, one space between words. A hyphen counts as a
// space, so that "T-shirt" and "t shirt" compare alike.
QString folded(const QString &text)
{
    QString out;
    for (const QChar c : text.normalized(QString::NormalizationForm_KD).toCaseFolded()) {
        if (c.category() == QChar::Mark_NonSpacing) continue;  // the accent taken off its letter
        out += c == u'-' ? u' ' : c;
    }
    return out.simplified();
}

// The name and the singulars it may be the plural of: dogs, peaches, cherries.
QStringList singulars(const QString &name)
{
    QStringList forms{name};
    if (name.endsWith(u's') && name.size() > 2) forms << name.chopped(1);
    if (name.endsWith(QLatin1String("es")) && name.size() > 3) forms << name.chopped(2);
    if (name.endsWith(QLatin1String("ies")) && name.size() > 4) forms << name.chopped(3) + u'y';
    return forms;
}

// The same word, but for a plural ending on either side.
bool samePlural(const QString &asked, const QString &name)
{
    return singulars(asked).contains(name) || singulars(name).contains(asked);
}

}  // namespace

PictureLibrary PictureLibrary::load(const QString &folder)
{
    PictureLibrary library;
    library.folder_ = folder;
    QFile index(QDir(folder).filePath(QStringLiteral("index.tsv")));
    // The index is a few tens of kilobytes; anything far past that is no index of this library.
    if (folder.isEmpty() || !index.open(QIODevice::ReadOnly) || index.size() > sets::kMegabyte) return library;
    const QString text = QString::fromUtf8(index.readAll());
    for (const QStringView line : QStringView(text).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QList<QStringView> fields = line.split(u'\t');
        if (fields.size() < 4 || fields[0].trimmed().isEmpty() || fields[2].trimmed().isEmpty()) continue;
        LibraryPicture picture;
        picture.word = fields[0].trimmed().toString();
        for (const QStringView other : fields[1].split(u',', Qt::SkipEmptyParts))
            if (!other.trimmed().isEmpty()) picture.otherNames << other.trimmed().toString();
        picture.file = fields[2].trimmed().toString();
        picture.topic = fields[3].trimmed().toString();
        picture.name = fields.size() > 4 ? fields[4].trimmed().toString() : picture.word;
        picture.author = fields.size() > 5 ? fields[5].trimmed().toString() : QString();
        library.pictures_.push_back(std::move(picture));
    }
    return library;
}

void PictureLibrary::giveBackCredits(Draft &draft) const
{
    const QString separator = QStringLiteral("; ");
    QStringList kept;
    for (const QString &piece : draft.licence.split(separator)) {
        bool given = false;
        for (const LibraryPicture &picture : pictures_) {
            if (attribution(picture) != piece) continue;
            QFile file(QDir(folder_).filePath(picture.file));
            if (!file.open(QIODevice::ReadOnly) || file.size() > sets::kMostPictureBytes) continue;
            const QByteArray svg = file.readAll();
            for (DraftWord &word : draft.words)
                if (word.attribution.isEmpty() && word.picture == svg) {
                    word.attribution = piece;
                    given = true;
                }
        }
        if (!given) kept << piece;
    }
    draft.licence = kept.join(separator);
}

QString PictureLibrary::attribution(const LibraryPicture &picture)
{
    const QString by = picture.author.isEmpty() ? QString() : QStringLiteral(" by %1").arg(picture.author);
    return QStringLiteral("\"%1\"%2, OpenMoji, CC BY-SA 4.0").arg(picture.name, by);
}

std::vector<PictureMatch> PictureLibrary::matches(const QString &word) const
{
    const QString asked = folded(word);
    if (asked.isEmpty()) return {};
    // How well each picture matches, the lower the better; none where it does not.
    constexpr int kNone = 99;
    const auto rank = [&](const LibraryPicture &picture) {
        const QString own = folded(picture.word);
        QStringList others;
        for (const QString &other : picture.otherNames) others << folded(other);
        if (own == asked) return 0;
        if (samePlural(asked, own)) return 1;
        if (others.contains(asked)) return 2;
        for (const QString &other : others)
            if (samePlural(asked, other)) return 3;
        if (own.startsWith(asked)) return 4;
        for (const QString &other : others)
            if (other.startsWith(asked)) return 5;
        return kNone;
    };
    std::vector<std::pair<int, const LibraryPicture *>> ranked;
    for (const LibraryPicture &picture : pictures_)
        if (const int r = rank(picture); r != kNone) ranked.emplace_back(r, &picture);
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) { return a.first < b.first; });

    std::vector<PictureMatch> found;
    QSet<QString> files;  // two words may share a picture: it is offered once, for the better one
    const QDir dir(folder_);
    for (const auto &[r, picture] : ranked) {
        if (files.contains(picture->file)) continue;
        files.insert(picture->file);
        QFile file(dir.filePath(picture->file));
        if (!file.open(QIODevice::ReadOnly) || file.size() > sets::kMostPictureBytes) continue;
        found.push_back({picture->word, picture->topic, file.fileName(), file.readAll(), attribution(*picture)});
    }
    return found;
}

}  // namespace wordmaker
