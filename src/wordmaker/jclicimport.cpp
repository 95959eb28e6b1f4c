// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The JClic project read as its XML document describes it: the media bag, the activities' bags of
// cells and their pairs, and each pair of a picture and a written word made a draft's word.
#include "wordmaker/jclicimport.h"
#include "language/text.h"
#include "sets/archive.h"
#include "sets/limits.h"
#include "sets/problem.h"
#include "sets/setdescription.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

namespace wordmaker {

namespace {

// A project's document names its media and styles and holds its texts: larger than a set.json, but
// never near a set's whole size.
constexpr std::int64_t kMostProjectBytes = 16 * sets::kMegabyte;
// Deeper than any project's document nests; past it the document is taken for something else.
constexpr int kMostDepth = 64;

// One element of the project's document, owning its children by value. The pointers that named and
// first return lead into that tree, so they hold only while it is neither moved nor changed.
struct Node {
    QString name;
    QXmlStreamAttributes attributes;
    QString ownText;    // the text directly inside it
    QString wholeText;  // of a paragraph: all the text inside it, its children's too, in order
    std::vector<Node> children;

    // A missing attribute and an empty one both come back empty; pairing asks hasAttribute where
    // the difference matters.
    QString attribute(QStringView key) const { return attributes.value(key.toString()).toString(); }
    // Direct children only, in the document's order, which is the order that cells and activities
    // are numbered by.
    std::vector<const Node *> named(QStringView key) const
    {
        std::vector<const Node *> found;
        for (const Node &child : children)
            if (child.name == key) found.push_back(&child);
        return found;
    }
    const Node *first(QStringView key) const
    {
        for (const Node &child : children)
            if (child.name == key) return &child;
        return nullptr;
    }
};

struct Parsed {
    std::optional<Node> root;
    qint64 line = 0;  // where the document stops being XML, when it does
};

// The whole document as a tree. A stack of the open elements, never recursion: the depth is the
// document's to choose.
Parsed parse(const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    // Not an element of the document but the parent its root is hung on, so the root needs no case
    // of its own.
    Node top;
    std::vector<Node *> open{&top};
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            // `open` counts `top` too, so an element at depth d starts with d entries open: the
            // 64th level is let in and the 65th ends the reading, reported with its line like
            // broken XML.
            if (int(open.size()) > kMostDepth) return {{}, reader.lineNumber()};
            // Growing this vector may move the earlier siblings, but those are closed and no
            // longer in `open`. What `open` points at are the parent and its ancestors, which stay
            // where they are.
            Node &child = open.back()->children.emplace_back();
            child.name = reader.name().toString();
            child.attributes = reader.attributes();
            open.push_back(&child);
        } else if (reader.isEndElement()) {
            // The reader reports an end that matches no start as an error, not as an end element,
            // so `top` is not popped.
            open.pop_back();
        } else if (reader.isCharacters() && !reader.isComment()) {
            // The text of one element can come in several pieces, before and after its children,
            // so each is appended. For a paragraph with "El " and then a bold element with "sol",
            // ownText is "El " and wholeText "El sol".
            open.back()->ownText += reader.text();
            // Only a paragraph's whole text is wanted: kept for every element, a deep document's
            // text would be held once for each level.
            for (Node *n : open)
                if (n->name == u"p") n->wholeText += reader.text();
        }
    }
    // atEnd is true after an error as well, so broken or cut-off XML also leaves the loop and is
    // told apart here.
    if (reader.hasError() || top.children.size() != 1) return {{}, reader.lineNumber()};
    return {std::move(top.children.front()), 0};
}

// Why a medium could not be had. TooBig is one file past its own limit, ProjectTooBig the sum of
// what has been read; pictureLine and soundLine put each into words.
enum class MediumFault { Missing, Outside, TooBig, ProjectTooBig, Unreadable };

// Where the project's media are read from: its zip, or the folder of its document.
class Media {
public:
    virtual ~Media() = default;
    virtual std::variant<QByteArray, MediumFault> read(const QString &file, std::int64_t limit) = 0;
};

// A medium's name as the document gives it, with a Windows author's backslashes.
QString slashed(const QString &file) { return QString(file).replace(u'\\', u'/'); }

// Media from inside the zip. It owns the archive, and an entry's name is the document's folder and
// the medium's name joined: "farm/" and "img/sun.png" read "farm/img/sun.png".
class ZipMedia final : public Media {
public:
    ZipMedia(sets::Archive archive, QString folder) : archive_(std::move(archive)), folder_(std::move(folder)) {}
    sets::Archive &archive() { return archive_; }
    std::variant<QByteArray, MediumFault> read(const QString &file, std::int64_t limit) override
    {
        const QString name = slashed(file);
        // The name is checked before the folder goes in front of it, so that a medium cannot name
        // its way out of that folder.
        if (!sets::safeEntryName(name)) return MediumFault::Outside;
        auto got = archive_.read(folder_ + name, limit);
        if (auto *bytes = std::get_if<QByteArray>(&got)) return std::move(*bytes);
        switch (std::get<sets::Archive::Failure>(got)) {
        case sets::Archive::Failure::Missing: return MediumFault::Missing;
        case sets::Archive::Failure::TooBig: return MediumFault::TooBig;
        case sets::Archive::Failure::SetTooBig: return MediumFault::ProjectTooBig;
        case sets::Archive::Failure::Unreadable: break;
        }
        return MediumFault::Unreadable;
    }

private:
    sets::Archive archive_;
    QString folder_;  // the document's folder inside the zip: "" or ending in "/"
};

// Media from the folder the document lies in. Each read goes through the same checks in order: the
// name, the file's being there, its being a plain file under the folder, then the sizes.
class FolderMedia final : public Media {
public:
    explicit FolderMedia(QString folder) : folder_(std::move(folder)) {}
    std::variant<QByteArray, MediumFault> read(const QString &file, std::int64_t limit) override
    {
        const QString name = slashed(file);
        if (!sets::safeEntryName(name)) return MediumFault::Outside;
        const QFileInfo info(folder_ + u'/' + name);
        // exists() follows a link and is false for one that leads nowhere, so isSymLink is asked
        // too: a broken link is then reported as Outside, not as Missing.
        if (!info.exists() && !info.isSymLink()) return MediumFault::Missing;
        // A link could lead anywhere on the teacher's disk; so could a folder of the name that is one.
        if (info.isSymLink() || !info.isFile() || !info.canonicalFilePath().startsWith(folder_ + u'/'))
            return MediumFault::Outside;
        if (info.size() > limit) return MediumFault::TooBig;
        // Pictures and sounds share this one total. It counts reads, not files, so a picture used
        // for two words counts twice.
        if (read_ + info.size() > sets::kMostSetBytes) return MediumFault::ProjectTooBig;
        QFile f(info.filePath());
        if (!f.open(QIODevice::ReadOnly)) return MediumFault::Unreadable;
        QByteArray bytes = f.read(limit + 1);  // a file that grew since it was measured stops here
        if (bytes.size() > limit) return MediumFault::TooBig;
        read_ += bytes.size();
        return bytes;
    }

private:
    QString folder_;  // canonical, with no slash at its end
    std::int64_t read_ = 0;
};

// The format is told from the file's first bytes, not from its name. SVG is text with no fixed
// start, since a declaration or comments may come first, so its opening tag is looked for in the
// first 4096 bytes. Empty means none of the four, and wordOf then leaves the word out.
QByteArray pictureFormat(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return "png";
    if (bytes.startsWith("\xff\xd8\xff")) return "jpeg";
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return "gif";
    if (bytes.left(4096).contains("<svg")) return "svg";
    return {};
}

// Looks at the start alone and decodes nothing. RIFF holds other kinds of file too, so a WAV must
// also say WAVE at byte 8, after the four bytes of length. An MP3 starts with an ID3 tag or with a
// frame, whose first eleven bits are all set: 0xff 0xfb passes, as 0xfb & 0xe0 is 0xe0, while 0xff
// 0x7b gives 0x60 and does not.
bool playableSound(const QByteArray &bytes)
{
    const bool wav = bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE";
    const bool mp3 =
        bytes.startsWith("ID3") || (bytes.size() >= 2 && uchar(bytes[0]) == 0xff && (uchar(bytes[1]) & 0xe0) == 0xe0);
    return wav || mp3 || bytes.startsWith("OggS");
}

struct Cell {
    QString image;  // the medium's name in the bag
    QString text;
    QString sound;  // the medium's name in the bag, of a PLAY_AUDIO
    // Empty where the attribute is missing or no number; pairing goes by ids only when all the
    // primary cells have one.
    std::optional<int> id;
};

// A cell's written word: its paragraphs joined, or its own text where it has none.
Cell cellOf(const Node &node)
{
    Cell cell;
    cell.image = node.attribute(u"image").trimmed();
    QStringList paragraphs;
    for (const Node *p : node.named(u"p")) paragraphs << p->wholeText.trimmed();
    // Without this an empty paragraph would leave a double space in the joined word; and when all
    // are empty, the cell's own text is used instead.
    paragraphs.removeAll(QString());
    cell.text = paragraphs.isEmpty() ? node.ownText.trimmed() : paragraphs.join(u' ');
    // The first PLAY_AUDIO that names a file wins; one with an empty name is passed over.
    for (const Node *m : node.named(u"media"))
        if (m->attribute(u"type").compare(u"PLAY_AUDIO", Qt::CaseInsensitive) == 0 && cell.sound.isEmpty())
            cell.sound = m->attribute(u"file").trimmed();
    // toInt gives 0 when it fails, and 0 is also a real id, so the flag has to tell them apart.
    bool number = false;
    const int id = node.attribute(u"id").toInt(&number);
    if (number) cell.id = id;
    return cell;
}

struct Bag {
    std::vector<Cell> cells;
    QString ids;  // a pairing given on the bag itself, as a list of numbers
};

// Numbers parted by commas or spaces. A part that is no number becomes -1 instead of being
// dropped, so the ones after it keep their places: "2,x,0" gives 2, -1, 0.
std::vector<int> numbers(const QString &text)
{
    std::vector<int> out;
    for (const QString &part : QString(text).replace(u',', u' ').simplified().split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.toInt(&ok);
        out.push_back(ok ? n : -1);
    }
    return out;
}

// Which secondary cell each primary cell goes with (-1: none): a <relations> element's, the
// primary bag's `ids`, the primary cells' `id`s, or else the cells' order.
std::vector<int> pairing(const Node &activity, const Bag &primary, const Bag &secondary)
{
    // Starting from -1, a list shorter than the primary bag leaves its last cells without a
    // partner; setAll ignores what a longer one has to spare.
    std::vector<int> to(primary.cells.size(), -1);
    const auto setAll = [&](const std::vector<int> &list) {
        for (size_t i = 0; i < to.size() && i < list.size(); ++i) to[i] = list[i];
    };
    // The first source present decides alone and is not filled in from the next: a relations
    // element with nothing usable in it leaves the cells unpaired, whatever ids they carry.
    if (const Node *relations = activity.first(u"relations")) {
        if (relations->attributes.hasAttribute(QStringLiteral("ids"))) {
            setAll(numbers(relations->attribute(u"ids")));
        } else {
            for (const Node *r : relations->named(u"relation")) {
                bool a = false, b = false;
                const int from = r->attribute(u"primary").toInt(&a);
                const int with = r->attribute(u"secondary").toInt(&b);
                // Only the primary side is checked here, as it is the index written to; the
                // secondary side is checked at the end.
                if (a && b && from >= 0 && size_t(from) < to.size()) to[size_t(from)] = with;
            }
        }
    } else if (!primary.ids.trimmed().isEmpty()) {
        setAll(numbers(primary.ids));
    } else if (!primary.cells.empty() && std::all_of(primary.cells.begin(), primary.cells.end(),
                                                     [](const Cell &c) { return c.id.has_value(); })) {
        // If the secondary cells all have ids too, equal ids pair up; otherwise the primary's id
        // is itself the place in the secondary bag. With primary id 7 and secondary ids 5 and 7,
        // the partner is cell 1; with no secondary ids it would be cell 7, which a bag of two does
        // not have.
        const bool secondaryIds =
            !secondary.cells.empty() &&
            std::all_of(secondary.cells.begin(), secondary.cells.end(), [](const Cell &c) { return c.id.has_value(); });
        for (size_t i = 0; i < to.size(); ++i) {
            const int id = *primary.cells[i].id;
            to[i] = id;
            if (secondaryIds) {
                to[i] = -1;
                for (size_t j = 0; j < secondary.cells.size(); ++j)
                    if (*secondary.cells[j].id == id) to[i] = int(j);
            }
        }
    } else {
        for (size_t i = 0; i < to.size(); ++i) to[i] = i < secondary.cells.size() ? int(i) : -1;
    }
    // Whatever source the numbers came from, those outside the secondary bag become -1 here.
    // activityOf relies on this when it indexes the bag with any number that is not negative.
    for (int &t : to)
        if (t < 0 || size_t(t) >= secondary.cells.size()) t = -1;
    return to;
}

// Both point into the bags that activityOf holds, so a Pair is good only during that call. One
// cell may be both picture and word.
struct Pair {
    const Cell *picture = nullptr;
    const Cell *word = nullptr;
};

// The picture on one side and the word on the other; or a cell that holds both on its own, where
// the other side gives no word.
std::optional<Pair> pictureAndWord(const Cell *a, const Cell *b)
{
    // Both tests accept null, which is what activityOf passes for a cell with no partner.
    const auto picture = [](const Cell *c) { return c && !c->image.isEmpty(); };
    const auto word = [](const Cell *c) { return c && !c->text.isEmpty(); };
    // The other side's word comes before the picture cell's own text: a picture captioned "1"
    // facing "sol" gives "sol". The caption is used only when the other side has no word or is a
    // picture too.
    if (picture(a) && !picture(b) && word(b)) return Pair{a, b};
    if (picture(b) && !picture(a) && word(a)) return Pair{b, a};
    if (picture(a) && word(a)) return Pair{a, a};
    if (picture(b) && word(b)) return Pair{b, b};
    return std::nullopt;
}

enum class Kind { Association, Identify, Memory, Other };

// Only the part after the last dot counts, so "@associations.SimpleAssociation" is an Association;
// the case must match.
Kind kindOf(const QString &className)
{
    const QString last = className.section(u'.', -1);
    if (last == u"SimpleAssociation" || last == u"ComplexAssociation") return Kind::Association;
    if (last == u"Identify") return Kind::Identify;
    if (last == u"MemoryGame") return Kind::Memory;
    return Kind::Other;
}

// The version's major and minor, of "0.1.3"; nothing where it is not a version.
std::optional<std::pair<int, int>> versionOf(const QString &text)
{
    const QStringList parts = text.trimmed().split(u'.');
    // The minor part starts as good because it may be absent: "1" gives 1 and 0, while "0.x" gives
    // nothing.
    bool a = false, b = true;
    const int major = parts.value(0).toInt(&a);
    const int minor = parts.size() > 1 ? parts[1].toInt(&b) : 0;
    if (!a || !b) return std::nullopt;
    return std::pair{major, minor};
}

// Turns the activities into draft words. run goes through them in order, activityOf pairs up an
// activity's cells, wordOf checks a pair and reads its picture, and soundOf adds a sound if it
// can; each appends its lines to the same Imported. The project and the media are held by
// reference and must outlive it.
class Importer {
public:
    Importer(const Node &project, Media &media) : project_(project), media_(media)
    {
        if (const Node *bag = project.first(u"mediaBag"))
            for (const Node *m : bag->named(u"media")) {
                const QString name = m->attribute(u"name").trimmed();
                const QString file = m->attribute(u"file").trimmed();
                // The first medium of a name is kept and later ones of that name are ignored; one
                // that gives no file is taken to be named after it.
                if (!name.isEmpty() && !mediaFiles_.contains(name))
                    mediaFiles_.insert(name, file.isEmpty() ? name : file);
            }
    }

    // Counts the pairs even if their word is then left out, so fromDocument can tell a project
    // with no pairs from one whose pairs could not be used.
    int pairsFound = 0;

    void run(Imported &out)
    {
        // Counts activities of the kinds left out as well, so that the number shown for a nameless
        // one is its place in the project.
        int number = 0;
        if (const Node *activities = project_.first(u"activities"))
            for (const Node *activity : activities->named(u"activity")) activityOf(*activity, ++number, out);
    }

private:
    const Node &project_;
    Media &media_;
    QHash<QString, QString> mediaFiles_;  // a medium's name to its file
    QHash<QString, QString> takenFrom_;   // a word, case folded, to the activity it was taken from

    // A name the bag does not list is tried as a file's name itself.
    QString fileOf(const QString &medium) const { return mediaFiles_.value(medium, medium); }

    void activityOf(const Node &activity, int number, Imported &out)
    {
        QString name = activity.attribute(u"name").trimmed();
        if (name.isEmpty()) name = QString::number(number);
        const QString className = activity.attribute(u"class");
        const Kind kind = kindOf(className);
        if (kind == Kind::Other) {
            // Both texts go into one arg call: Qt then does not look for place markers in an
            // inserted name that happens to hold "%2".
            out.leftOut << language::tr("message",
                                        "la actividad '%1' se deja fuera: es de un tipo (%2) sin parejas de dibujo y "
                                        "palabra")
                               .arg(name, className);
            return;
        }
        QHash<QString, Bag> bags;
        for (const Node *cells : activity.named(u"cells")) {
            Bag bag;
            bag.ids = cells->attribute(u"ids");
            for (const Node *cell : cells->named(u"cell")) bag.cells.push_back(cellOf(*cell));
            bags.insert(cells->attribute(u"id"), std::move(bag));
        }
        // A copy, so the lookup below, which may add an entry to `bags`, cannot disturb the cells
        // that candidates point at.
        const Bag primary = bags.value(QStringLiteral("primary"));
        std::vector<std::pair<const Cell *, const Cell *>> candidates;
        // The second side is the solved bag for Identify and for any kind that lacks a secondary
        // bag. The lookup makes an empty bag where that one is missing too, so `other` can be used
        // without a test.
        const Bag &other =
            bags[kind == Kind::Identify || !bags.contains(QStringLiteral("secondary")) ? QStringLiteral("solvedPrimary")
                                                                                       : QStringLiteral("secondary")];
        if (kind == Kind::Association || (kind == Kind::Memory && !other.cells.empty())) {
            const std::vector<int> to = pairing(activity, primary, other);
            for (size_t i = 0; i < to.size(); ++i)
                candidates.emplace_back(&primary.cells[i], to[i] < 0 ? nullptr : &other.cells[size_t(to[i])]);
        } else {
            // Identify, and a memory game with no second side, go by place alone and ignore ids. A
            // cell with nothing opposite gets null and then must hold picture and word by itself.
            for (size_t i = 0; i < primary.cells.size(); ++i)
                candidates.emplace_back(&primary.cells[i], i < other.cells.size() ? &other.cells[i] : nullptr);
        }
        std::vector<Pair> pairs;
        // Held back until it is known that the activity has some pair: one with none gets a single
        // line below, not one for each cell.
        QStringList unpaired;
        for (size_t i = 0; i < candidates.size(); ++i) {
            if (const auto pair = pictureAndWord(candidates[i].first, candidates[i].second)) pairs.push_back(*pair);
            else
                unpaired << language::tr("message",
                                         "la pareja %1 de la actividad '%2' se deja fuera: no es un dibujo con una "
                                         "palabra")
                                .arg(QString::number(i + 1), name);
        }
        if (pairs.empty()) {
            out.leftOut << language::tr("message",
                                        "la actividad '%1' se deja fuera: no tiene ninguna pareja de un dibujo con "
                                        "una palabra")
                               .arg(name);
            return;
        }
        out.leftOut << unpaired;
        pairsFound += int(pairs.size());
        for (const Pair &pair : pairs) wordOf(pair, name, out);
    }

    // Makes one draft word or one line that says why not. The checks that need only the text come
    // before the picture is read, so a refused or repeated word uses up none of the project's
    // size.
    void wordOf(const Pair &pair, const QString &activity, Imported &out)
    {
        const QString written = pair.word->text.trimmed();
        if (!sets::validWrittenWord(written)) {
            out.leftOut << language::tr("message",
                                        "la palabra '%1' de la actividad '%2' se deja fuera: debe tener de 1 a %3 "
                                        "letras, espacios, guiones o apóstrofos")
                               .arg(written, activity, QString::number(sets::kMostWordLength));
            return;
        }
        const QString folded = written.toCaseFolded();
        if (const auto before = takenFrom_.constFind(folded); before != takenFrom_.constEnd()) {
            out.leftOut << language::tr("message",
                                        "la palabra '%1' de la actividad '%2' se deja fuera: ya se tomó de la "
                                        "actividad '%3'")
                               .arg(written, activity, *before);
            return;
        }
        DraftWord word;
        word.written = written;
        const QString pictureFile = fileOf(pair.picture->image);
        auto picture = media_.read(pictureFile, sets::kMostPictureBytes);
        if (const auto *fault = std::get_if<MediumFault>(&picture)) {
            out.leftOut << pictureLine(*fault, written, activity, pictureFile);
            return;
        }
        word.picture = std::get<QByteArray>(std::move(picture));
        word.pictureFormat = pictureFormat(word.picture);
        if (word.pictureFormat.isEmpty()) {
            out.leftOut << language::tr("message",
                                        "la palabra '%1' de la actividad '%2' se deja fuera: su dibujo '%3' no es "
                                        "PNG, JPEG, GIF ni SVG")
                               .arg(written, activity, pictureFile);
            return;
        }
        // From here on the word is taken: a bad sound costs it just the sound.
        word.pictureSource = pictureFile;
        soundOf(pair, word, out);
        // Noted only now, so a word whose picture failed can still be taken from a later activity.
        takenFrom_.insert(folded, activity);
        out.taken << language::tr("message", "la palabra '%1' viene de la actividad '%2'").arg(written, activity);
        out.words.push_back(std::move(word));
    }

    // The picture cell's sound comes before the word cell's, and if it fails the other one is not
    // tried. On failure sound and soundSource both stay empty and a line says why.
    void soundOf(const Pair &pair, DraftWord &word, Imported &out)
    {
        const QString medium = !pair.picture->sound.isEmpty() ? pair.picture->sound : pair.word->sound;
        if (medium.isEmpty()) return;
        const QString file = fileOf(medium);
        auto sound = media_.read(file, sets::kMostSoundBytes);
        if (const auto *fault = std::get_if<MediumFault>(&sound)) {
            out.leftOut << soundLine(*fault, word.written, file);
            return;
        }
        if (!playableSound(std::get<QByteArray>(sound))) {
            out.leftOut << language::tr("message", "la palabra '%1' se toma sin sonido: '%2' no es WAV, MP3 ni Ogg")
                               .arg(word.written, file);
            return;
        }
        word.sound = std::get<QByteArray>(std::move(sound));
        word.soundSource = file;
    }

    // Every line here says the word is left out, since a word needs its picture. The limits are
    // shown in whole megabytes.
    static QString pictureLine(MediumFault fault, const QString &word, const QString &activity, const QString &file)
    {
        switch (fault) {
        case MediumFault::Missing:
            return language::tr("message", "la palabra '%1' de la actividad '%2' se deja fuera: falta su dibujo '%3'")
                .arg(word, activity, file);
        case MediumFault::Outside:
            return language::tr("message",
                                "la palabra '%1' de la actividad '%2' se deja fuera: su dibujo '%3' no se lee: está "
                                "fuera del proyecto o es un enlace")
                .arg(word, activity, file);
        case MediumFault::TooBig:
            return language::tr("message",
                                "la palabra '%1' de la actividad '%2' se deja fuera: su dibujo '%3' pasa del límite "
                                "de %4 MB")
                .arg(word, activity, file, QString::number(sets::kMostPictureBytes / sets::kMegabyte));
        case MediumFault::ProjectTooBig:
            return language::tr("message",
                                "la palabra '%1' de la actividad '%2' se deja fuera: el proyecto pasa del límite de "
                                "%3 MB")
                .arg(word, activity, QString::number(sets::kMostSetBytes / sets::kMegabyte));
        case MediumFault::Unreadable: break;
        }
        return language::tr("message",
                            "la palabra '%1' de la actividad '%2' se deja fuera: su dibujo '%3' no se puede leer")
            .arg(word, activity, file);
    }

    // Unlike pictureLine, these say that the word is taken, without its sound.
    static QString soundLine(MediumFault fault, const QString &word, const QString &file)
    {
        switch (fault) {
        case MediumFault::Missing:
            return language::tr("message", "la palabra '%1' se toma sin sonido: falta '%2'").arg(word, file);
        case MediumFault::Outside:
            return language::tr("message",
                                "la palabra '%1' se toma sin sonido: '%2' no se lee: está fuera del proyecto o es un "
                                "enlace")
                .arg(word, file);
        case MediumFault::TooBig:
            return language::tr("message", "la palabra '%1' se toma sin sonido: '%2' pasa del límite de %3 MB")
                .arg(word, file, QString::number(sets::kMostSoundBytes / sets::kMegabyte));
        case MediumFault::ProjectTooBig:
            return language::tr("message", "la palabra '%1' se toma sin sonido: el proyecto pasa del límite de %2 MB")
                .arg(word, QString::number(sets::kMostSetBytes / sets::kMegabyte));
        case MediumFault::Unreadable: break;
        }
        return language::tr("message", "la palabra '%1' se toma sin sonido: '%2' no se puede leer").arg(word, file);
    }
};

// An import with no words and a reason, which is how a caller knows that the whole file was turned
// down.
Imported refused(QString why)
{
    Imported out;
    out.refusal = std::move(why);
    return out;
}

// Takes the problem by value to put the path the caller gave in it, in place of any file named
// there before.
QString problemLine(sets::Problem problem, const QString &path)
{
    problem.file = path;
    return sets::line(problem);
}

// The zip's document: NAME.jclic in NAME.jclic.zip, or else the one .jclic nearest its top.
QString documentIn(const sets::Archive &archive, const QString &path)
{
    // "farm.jclic.zip" looks for "farm.jclic" at the zip's top, as contains is given no folder. A
    // zip named plain "farm.jclic" looks for the same entry.
    QString name = QFileInfo(path).fileName();
    if (name.endsWith(u".zip", Qt::CaseInsensitive)) name.chop(4);
    if (name.endsWith(u".jclic", Qt::CaseInsensitive) && archive.contains(name)) return name;
    // Fewest slashes first, then the lesser name, so the choice does not hang on the zip's own
    // order: of "b/x.jclic", "a/b/c.jclic" and "a/x.jclic" it is the last. Empty where there is
    // none.
    QString best;
    for (const QString &entry : archive.names())
        if (entry.endsWith(u".jclic", Qt::CaseInsensitive) && (best.isEmpty() || entry.count(u'/') < best.count(u'/') ||
                                                               (entry.count(u'/') == best.count(u'/') && entry < best)))
            best = entry;
    return best;
}

// Shared by both ways in, which differ only in where the media come from. `parsed` owns the tree
// that the importer refers to, so it has to stay until run is done.
Imported fromDocument(const QByteArray &document, Media &media, const QString &path)
{
    const Parsed parsed = parse(document);
    if (!parsed.root)
        return refused(language::tr("message", "%1: no es un proyecto JClic: no es XML válido (línea %2)")
                           .arg(path, QString::number(parsed.line)));
    const Node &project = *parsed.root;
    if (project.name != u"JClicProject")
        return refused(
            language::tr("message", "%1: no es un proyecto JClic: su documento es <%2>").arg(path, project.name));
    const QString version = project.attribute(u"version");
    // A project that states no version is let through. "0.1.3" passes as 0 and 1; "0.0.9" is
    // refused, and so is a version that cannot be read.
    if (!version.isEmpty()) {
        const auto v = versionOf(version);
        if (!v || (v->first == 0 && v->second < 1))
            return refused(
                language::tr("message", "%1: es un proyecto JClic de una versión antigua (%2) que no se puede leer")
                    .arg(path, version));
    }
    Imported out;
    Importer importer(project, media);
    importer.run(out);
    // The refusal is added to what run gathered, so the lines in leftOut still tell why each
    // activity or word was dropped.
    if (importer.pairsFound == 0)
        out.refusal = language::tr("message", "%1: no tiene ninguna pareja de un dibujo con una palabra").arg(path);
    else if (out.words.empty())
        out.refusal =
            language::tr("message", "%1: no se puede tomar ninguna de sus parejas de un dibujo con una palabra")
                .arg(path);
    return out;
}

}  // namespace

Imported importJClic(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refused(problemLine({sets::Fault::CannotOpen}, path));
    const QByteArray start = file.read(4);
    file.close();
    // Clic 3's activities came before the XML document, in files of their own kinds.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"pac" || suffix == u"pcc")
        return refused(
            language::tr("message", "%1: es un proyecto JClic de una versión antigua (%2) que no se puede leer")
                .arg(path, QStringLiteral("Clic 3")));
    // The contents decide and not the name: a zip named ".jclic" is still opened as a zip.
    if (start.startsWith("PK")) {
        auto opened = sets::Archive::openFile(path);
        if (auto *problem = std::get_if<sets::Problem>(&opened)) return refused(problemLine(*problem, path));
        sets::Archive archive = std::get<sets::Archive>(std::move(opened));
        const QString document = documentIn(archive, path);
        if (document.isEmpty())
            return refused(
                language::tr("message", "%1: no es un proyecto JClic: el zip no tiene ningún .jclic").arg(path));
        auto read = archive.read(document, kMostProjectBytes);
        if (const auto *failure = std::get_if<sets::Archive::Failure>(&read)) {
            // The document's name came from this same archive, so what remains after Unreadable is
            // reported as a matter of size.
            if (*failure == sets::Archive::Failure::Unreadable)
                return refused(problemLine({sets::Fault::NotAZip}, path));
            return refused(
                problemLine({sets::Fault::EntryTooBig, {}, {}, document, kMostProjectBytes / sets::kMegabyte}, path));
        }
        const QByteArray bytes = std::get<QByteArray>(std::move(read));
        const qsizetype slash = document.lastIndexOf(u'/');
        // The archive is moved away here, so the document has to be read before this. The folder
        // keeps its slash: "farm/farm.jclic" gives "farm/", and a document at the top gives an
        // empty one.
        ZipMedia media(std::move(archive), slash < 0 ? QString() : document.left(slash + 1));
        return fromDocument(bytes, media, path);
    }
    const QFileInfo info(path);
    if (info.size() > kMostProjectBytes)
        return refused(problemLine({sets::Fault::SetTooBig, {}, {}, {}, kMostProjectBytes / sets::kMegabyte}, path));
    if (!file.open(QIODevice::ReadOnly)) return refused(problemLine({sets::Fault::CannotOpen}, path));
    // One byte past the limit is asked for, so a file that grew after its size was checked is
    // noticed and not silently cut short.
    const QByteArray bytes = file.read(kMostProjectBytes + 1);
    if (bytes.size() > kMostProjectBytes)
        return refused(problemLine({sets::Fault::SetTooBig, {}, {}, {}, kMostProjectBytes / sets::kMegabyte}, path));
    // FolderMedia compares canonical paths, so its folder must be canonical too; reached through a
    // link, it would match none of its own files.
    FolderMedia media(info.absoluteDir().canonicalPath());
    return fromDocument(bytes, media, path);
}

}  // namespace wordmaker
