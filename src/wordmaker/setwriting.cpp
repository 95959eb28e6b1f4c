// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// set.json, the pictures and the levelled sounds of a draft zipped as a set, and saved whole or not at all.
#include "wordmaker/setwriting.h"
#include "language/text.h"
#include "sets/limits.h"
#include "sets/setdescription.h"
#include "sets/setmedia.h"
#include "wordmaker/zipwriting.h"
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <map>

namespace wordmaker {

namespace {

// A text of one line: the format keeps the author and the licence to one.
QString oneLine(const QString &text) { return text.simplified(); }

// The picture as the set holds it, and its entry's suffix: a GIF's first frame as a PNG (the sail
// shows a still), every other format as it is.
std::optional<std::pair<QByteArray, QString>> setPicture(const QByteArray &bytes)
{
    // Bytes that cannot be read as a picture stop here, so the suffix below follows from the
    // content and not from a file's name.
    const std::optional<sets::Picture> picture = sets::readPicture(bytes);
    if (!picture) return std::nullopt;
    if (picture->format == "png") return std::pair{bytes, QStringLiteral("png")};
    if (picture->format == "jpeg") return std::pair{bytes, QStringLiteral("jpg")};
    // 1f 8b are gzip's magic bytes, so a compressed SVG gets the suffix svgz.
    if (picture->format == "svg")
        return std::pair{bytes, bytes.startsWith("\x1f\x8b") ? QStringLiteral("svgz") : QStringLiteral("svg")};
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    QImageReader reader(&in, "gif");
    const QImage first = reader.read();
    QByteArray png;
    QBuffer out(&png);
    // A frame that does not decode or encode gives the same result as an unreadable picture.
    if (first.isNull() || !out.open(QIODevice::WriteOnly) || !first.save(&out, "PNG")) return std::nullopt;
    return std::pair{png, QStringLiteral("png")};
}

}  // namespace

// Decomposition splits an accented letter into its base and a mark, which is then dropped. A run
// of other characters becomes a single '-', and those at the ends are cut: '¡Niño  azul!' passes
// through '-nino-azul-' to 'nino-azul'.
QString entryStem(const QString &written)
{
    QString stem;
    for (const QChar c : written.normalized(QString::NormalizationForm_KD).toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) stem += c;
        else if (c.category() == QChar::Mark_NonSpacing) continue;  // the accent taken off its letter
        else if (!stem.endsWith(u'-')) stem += u'-';
    }
    while (stem.startsWith(u'-')) stem.remove(0, 1);
    while (stem.endsWith(u'-')) stem.chop(1);
    // A word with no ASCII letter or digit, such as 'αβγ', shrinks to nothing and would leave the
    // entry nameless.
    return stem.isEmpty() ? QStringLiteral("word") : stem;
}

QString licenceLine(const Draft &draft)
{
    // The library's pictures' credits go with the licence, which is where a set's user looks. A
    // set read back carries them in its licence already.
    const QString own = oneLine(draft.licence);
    // The same '; ' joins the result, so credits written by an earlier save come apart again here
    // and are recognised. With 'CC BY; Ana' as the licence and the credits Ana and Luis, the line
    // becomes 'CC BY; Ana; Luis'.
    QStringList named = own.split(QStringLiteral("; "), Qt::SkipEmptyParts);
    QStringList line;
    if (!own.isEmpty()) line << own;
    for (const DraftWord &word : draft.words) {
        const QString credit = oneLine(word.attribution);
        if (credit.isEmpty() || named.contains(credit)) continue;
        // Kept in both lists, so that a later word with the same credit finds it named.
        named << credit;
        line << credit;
    }
    return line.join(QStringLiteral("; "));
}

// Faults in the title, the count and the words are gathered in said before anything is refused, so
// one attempt tells the maker about them together. Zipping starts only when said is empty.
std::optional<QByteArray> setArchive(const Draft &draft, const QUuid &id, SoundLevel level, QStringList *lines)
{
    QStringList said;
    const QString title = oneLine(draft.title);
    if (title.isEmpty() || title.size() > sets::kMostTitleLength)
        said << language::tr("message", "El título ha de tener de 1 a %1 caracteres").arg(sets::kMostTitleLength);
    // A wrong count does not end the work: the loop still runs, to report the words' own faults
    // too.
    const auto count = qsizetype(draft.words.size());
    if (count < sets::kFewestWords || count > sets::kMostWords)
        said << language::tr("message", "Tiene %1 palabras, y debe tener de %2 a %3")
                    .arg(count)
                    .arg(sets::kFewestWords)
                    .arg(sets::kMostWords);

    std::map<QString, QByteArray> entries;
    QJsonArray words;
    QSet<QString> seen, names;
    for (qsizetype w = 0; w < count; ++w) {
        const DraftWord &word = draft.words[std::size_t(w)];
        if (!sets::validWrittenWord(word.written)) {
            said << language::tr("message", "'%1' no es una palabra que el juego pueda mostrar").arg(word.written);
            continue;
        }
        // Case folding makes 'Cat' and 'cat' the same word.
        if (seen.contains(word.written.toCaseFolded())) {
            said << language::tr("message", "'%1' está dos veces").arg(word.written);
            continue;
        }
        seen.insert(word.written.toCaseFolded());
        // Numbered in the set's order: unique whatever the words, and sorted as they are played.
        QString stem = QStringLiteral("%1-%2").arg(w + 1, 2, 10, QChar(u'0')).arg(entryStem(word.written));
        while (names.contains(stem)) stem += QStringLiteral("-x");
        names.insert(stem);
        QJsonObject entry{{QStringLiteral("word"), word.written}};
        const std::optional<std::pair<QByteArray, QString>> picture = setPicture(word.picture);
        // A refused word may leave its stem or its picture behind in these collections. That does
        // no harm, since its line in said keeps the set from being zipped.
        if (!picture) {
            said << language::tr("message", "'%1': su dibujo no se puede leer").arg(word.written);
            continue;
        }
        // The second word, 'Gato' with a JPEG, gets pictures/02-gato.jpg.
        const QString pictureEntry = QStringLiteral("pictures/%1.%2").arg(stem, picture->second);
        entries[pictureEntry] = picture->first;
        entry[QStringLiteral("picture")] = pictureEntry;
        if (!word.sound.isEmpty()) {
            QString why;
            // The sound is decoded and levelled at each save, from the bytes the draft holds.
            // Without a source, the word itself names the sound in the refusal.
            const QByteArray wav =
                setSound(word.sound, word.soundSource.isEmpty() ? word.written : word.soundSource, level, &why);
            if (wav.isEmpty()) {
                said << why;
                continue;
            }
            const QString soundEntry = QStringLiteral("sounds/%1.wav").arg(stem);
            entries[soundEntry] = wav;
            entry[QStringLiteral("sound")] = soundEntry;
        }
        words.append(entry);
    }
    if (!said.isEmpty()) {
        if (lines) *lines += said;
        return std::nullopt;
    }

    QJsonObject description{
        {QStringLiteral("format"), QStringLiteral("%1.%2").arg(sets::kFormatMajor).arg(sets::kFormatMinor)},
        {QStringLiteral("id"), id.toString(QUuid::WithoutBraces)},
        {QStringLiteral("title"), title},
        {QStringLiteral("language"), QStringLiteral("en")},
        {QStringLiteral("order"),
         draft.order == sets::Order::Shuffled ? QStringLiteral("shuffled") : QStringLiteral("in-order")},
        {QStringLiteral("words"), words},
    };
    // An empty author or licence leaves its key out of set.json, rather than writing an empty
    // text.
    if (const QString author = oneLine(draft.author); !author.isEmpty()) description[QStringLiteral("author")] = author;
    if (const QString licence = licenceLine(draft); !licence.isEmpty())
        description[QStringLiteral("licence")] = licence;
    // Words' entries lie under pictures/ or sounds/, so none can collide with this name.
    entries[QStringLiteral("set.json")] = QJsonDocument(description).toJson();

    QString why;
    QByteArray archive = zipArchive(entries, &why);
    // The entries hold at least set.json, so an empty archive is taken as a failure.
    if (archive.isEmpty()) {
        if (lines) *lines << language::tr("message", "No se puede hacer el archivo zip: %1").arg(why);
        return std::nullopt;
    }
    // The limit is on the finished file, so it can be checked only after zipping.
    if (archive.size() > sets::kMostSetBytes) {
        // The size is rounded up, so that a set just past the limit does not seem to meet it: with
        // a limit of 20 MB, one byte more is shown as 21 MB.
        if (lines)
            *lines << language::tr("message", "Ocupa %1 MB, y el límite es de %2 MB")
                          .arg((archive.size() + sets::kMegabyte - 1) / sets::kMegabyte)
                          .arg(sets::kMostSetBytes / sets::kMegabyte);
        return std::nullopt;
    }
    return archive;
}

WrittenSet writeSet(const Draft &draft, const QString &path, SoundLevel level)
{
    WrittenSet written;
    // Settled before anything can fail and returned in either case, so a caller that keeps it in
    // the draft saves under the same id next time.
    written.id = draft.id.isNull() ? QUuid::createUuid() : draft.id;
    const std::optional<QByteArray> archive = setArchive(draft, written.id, level, &written.lines);
    if (!archive) return written;
    QSaveFile file(path);
    // Unbuffered, so a full disk shows in write() itself, where a short count is caught. QSaveFile
    // writes to a temporary file, and commit() puts it in the place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(*archive) != archive->size() ||
        !file.commit()) {
        file.cancelWriting();
        written.lines << language::tr("message", "%1: no se puede guardar: %2").arg(path, file.errorString());
        return written;
    }
    written.saved = true;
    return written;
}

}  // namespace wordmaker
