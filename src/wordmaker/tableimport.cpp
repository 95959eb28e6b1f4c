// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A CSV or TSV table read into a set's words, each row that cannot be one said by its number.
#include "wordmaker/tableimport.h"
#include "language/text.h"
#include "sets/limits.h"
#include "sets/setdescription.h"
#include "sets/setmedia.h"
#include "wordmaker/picturelibrary.h"
#include "wordmaker/soundfile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <utility>

namespace wordmaker {

namespace {

// Turns a table into draft words: the bytes are decoded, the separator is chosen by trial, and
// each row is read as a word, a picture and a sound, the last two optional. File names are
// resolved from the table's folder, and a row without a picture takes one from the library. A row
// is either taken or left out with a line that gives its number, while blank rows and a row of
// column names pass without one. A refusal concerns the whole table and comes with no words. This
// limit is checked before the table is read into memory.
constexpr qint64 kMostTableBytes = sets::kMegabyte;  // a table of 60 rows is a few kilobytes

// What a file's name ends with, where it is a picture's: a first row whose second field ends so is
// a word's, not the names of the columns.
bool picturesName(const QString &name)
{
    for (const char *suffix : {".png", ".jpg", ".jpeg", ".gif", ".svg", ".svgz"})
        if (name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) return true;
    return false;
}

// A file beside the table, or where its path leads; at most `most` bytes read.
QByteArray readBeside(const QDir &folder, const QString &name, qint64 most, bool *found, bool *tooBig)
{
    // QDir::filePath leaves an absolute path as it is, so a table may name files elsewhere. A
    // folder of that name counts as not found.
    QFile file(folder.filePath(name));
    *found = QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly);
    *tooBig = *found && file.size() > most;
    // A file over the limit is found but gives no bytes, so callers have to look at tooBig before
    // they judge the content.
    return *found && !*tooBig ? file.readAll() : QByteArray();
}

}  // namespace

// A byte order mark settles the encoding and is cut off, or it would stick to the first word.
// Without one, the text must be faultless UTF-8, or it is read as Latin-1, where each byte is a
// character: 'niño' with ñ as the single byte F1 fails the first and is right in the second.
// Stateless makes a sequence cut short at the end an error too.
QString tableText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(bytes);
}

// Walks the text once, with separators and line breaks inside quotes kept as part of the field:
// with ';', the row "a;b";c has the two fields a;b and c.
std::vector<QStringList> tableRows(const QString &text, QChar separator)
{
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false, started = false;  // within quotes; the row has something in it
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Within quotes, a doubled quote stands for one, and the index skips its second half;
            // a single one closes them.
            if (c != u'"') field += c;
            else if (i + 1 < text.size() && text[i + 1] == u'"') field += text[++i];
            else quoted = false;
        } else if (c == u'"') {
            // Marks the row as started, so that a row of just "" is one empty field and not a
            // blank line.
            quoted = started = true;
        } else if (c == separator) {
            row << field;
            field.clear();
            started = true;
        } else if (c == u'\r' || c == u'\n') {
            // CR LF is one break, not two, or a blank row would follow each row and the numbers
            // would be off.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            row << field;
            // A blank line is kept as an empty row, because importTable counts rows by their
            // index.
            rows.push_back(started || !field.isEmpty() ? row : QStringList());
            row.clear();
            field.clear();
            started = false;
        } else {
            field += c;
        }
    }
    // The last row may lack a line break; after a final break there is nothing left to add.
    if (started || !field.isEmpty()) {
        row << field;
        rows.push_back(row);
    }
    return rows;
}

QChar tableSeparator(const QString &text)
{
    // The one that splits the most rows into two or three fields; a tab first, then ';' (which a
    // Spanish spreadsheet writes), on a tie.
    QChar best = u',';
    std::size_t bestRows = 0;
    for (const QChar separator : {QChar(u'\t'), QChar(u';'), QChar(u',')}) {
        std::size_t fitting = 0;
        for (const QStringList &row : tableRows(text, separator))
            if (row.size() == 2 || row.size() == 3) ++fitting;
        // Strictly more rows are needed to take over, so the order of trial settles ties.
        // 'sol;sol.png' and 'luna;luna.png' score 0 for a tab, 2 for ';' and 0 for ','. A table of
        // single words scores 0 throughout and keeps ','.
        if (fitting > bestRows) {
            best = separator;
            bestRows = fitting;
        }
    }
    return best;
}

Imported importTable(const QString &path, const PictureLibrary *library)
{
    Imported imported;
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        imported.refusal = language::tr("message", "%1: no se puede abrir").arg(path);
        return imported;
    }
    if (file.size() > kMostTableBytes) {
        imported.refusal =
            language::tr("message", "%1: pasa del límite de %2 MB").arg(path).arg(kMostTableBytes / sets::kMegabyte);
        return imported;
    }
    const QString text = tableText(file.readAll());
    const std::vector<QStringList> rows = tableRows(text, tableSeparator(text));
    const QDir folder = QFileInfo(path).absoluteDir();

    QHash<QString, int> rowOfWord;  // each word taken, case folded, and its row
    bool first = true;              // the first row with something in it, which may name the columns
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int number = int(r) + 1;  // as the spreadsheet numbers its rows
        QStringList fields = rows[r];
        for (QString &field : fields) field = field.trimmed();
        while (!fields.isEmpty() && fields.back().isEmpty()) fields.removeLast();
        if (fields.isEmpty()) continue;
        // Cleared after the blank rows are passed, so empty lines above the column names do not
        // use it up.
        const bool firstRow = std::exchange(first, false);
        const auto leaveOut = [&](const QString &why) {
            imported.leftOut << language::tr("message", "%1, fila %2: %3").arg(name).arg(number).arg(why);
        };
        // value() gives an empty text past the end of the list, so short rows need no check.
        const QString written = fields.value(0), picture = fields.value(1), sound = fields.value(2);
        // The names of the columns, where the first row has them.
        bool found = false, tooBig = false;
        // A first row such as 'palabra;dibujo' is taken for column names, since its second field
        // has no picture's suffix and is no file beside the table. One with a word alone is a
        // word's row.
        if (firstRow && !picturesName(picture) && !QFileInfo(folder.filePath(picture)).isFile() && !picture.isEmpty())
            continue;
        if (written.isEmpty()) {
            leaveOut(language::tr("message", "no tiene palabra"));
            continue;
        }
        if (!sets::validWrittenWord(written)) {
            leaveOut(language::tr("message",
                                  "'%1' no es una palabra que el juego pueda mostrar: de 1 a %2 letras, "
                                  "espacios, guiones o apóstrofos, con una letra al principio y al final")
                         .arg(written)
                         .arg(sets::kMostWordLength));
            continue;
        }
        if (const auto seen = rowOfWord.constFind(written.toCaseFolded()); seen != rowOfWord.constEnd()) {
            leaveOut(language::tr("message", "'%1' ya está en la fila %2").arg(written).arg(*seen));
            continue;
        }
        DraftWord word;
        word.written = written;
        if (picture.isEmpty()) {
            const std::vector<PictureMatch> offered = library ? library->matches(written) : std::vector<PictureMatch>{};
            // The first match whose picture can be read is used, in the order the library offers
            // them; without a library there are none.
            const auto readable = std::find_if(offered.begin(), offered.end(), [](const PictureMatch &m) {
                return sets::readPicture(m.svg).has_value();
            });
            if (readable == offered.end()) {
                leaveOut(language::tr("message", "'%1' no tiene dibujo").arg(written));
                continue;
            }
            word.pictureSource = readable->file;
            word.picture = readable->svg;
            word.attribution = readable->attribution;
        } else {
            word.pictureSource = folder.filePath(picture);
            word.picture = readBeside(folder, picture, sets::kMostPictureBytes, &found, &tooBig);
            if (!found) {
                leaveOut(language::tr("message", "no se encuentra el dibujo %1").arg(picture));
                continue;
            }
        }
        // A picture over the size limit has no bytes here, so it is refused without being read.
        // Library pictures pass the same checks as files.
        const std::optional<sets::Picture> read = tooBig ? std::nullopt : sets::readPicture(word.picture);
        if (tooBig || !read || read->size.width() > sets::kMostPictureSide ||
            read->size.height() > sets::kMostPictureSide) {
            leaveOut(language::tr("message",
                                  "%1 no es un dibujo que el juego pueda mostrar (PNG, JPEG, GIF o SVG "
                                  "de hasta %2 MB y %3 píxeles de lado)")
                         .arg(picture)
                         .arg(sets::kMostPictureBytes / sets::kMegabyte)
                         .arg(sets::kMostPictureSide));
            continue;
        }
        // Taken from the bytes, so a JPEG named .png is still known as a JPEG.
        word.pictureFormat = read->format;
        if (!sound.isEmpty()) {
            word.soundSource = folder.filePath(sound);
            word.sound = readBeside(folder, sound, sets::kMostSetBytes, &found, &tooBig);
            if (!found) {
                leaveOut(language::tr("message", "no se encuentra el sonido %1").arg(sound));
                continue;
            }
            // Decoded just to learn whether it can be read and is short enough. The word keeps the
            // file's own bytes, which setSound decodes again on saving.
            const DecodedSound decoded =
                tooBig ? DecodedSound{std::nullopt, QString()} : decodeSound(word.sound, sound);
            if (!decoded.clip) {
                leaveOut(
                    decoded.why.isEmpty()
                        ? language::tr("message", "%1: no es un sonido que se pueda leer (WAV, MP3 u Ogg)").arg(sound)
                        : decoded.why);
                continue;
            }
        }
        // Recorded only once the row has passed, so a word left out for a missing picture can
        // still be taken from a later row.
        rowOfWord.insert(written.toCaseFolded(), number);
        if (word.attribution.isEmpty())
            imported.taken << language::tr("message", "%1, fila %2: '%3'").arg(name).arg(number).arg(written);
        else
            imported.taken << language::tr("message", "%1, fila %2: '%3', dibujo de la biblioteca: %4")
                                  .arg(name)
                                  .arg(number)
                                  .arg(written, word.attribution);
        imported.words.push_back(std::move(word));
    }
    // Where rows were left out, their lines already explain the empty result.
    if (imported.words.empty() && imported.leftOut.isEmpty())
        imported.refusal = language::tr("message", "%1: no tiene ninguna palabra").arg(path);
    return imported;
}

}  // namespace wordmaker
