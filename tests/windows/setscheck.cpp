// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The word sets' layer on Windows, checked by the Windows build under Wine: the staged colours set
// read whole, a picture of each format a set may hold read through the plugins staged beside the
// game, a set that is no set refused with its line, and the sets found in the user's folder under
// %APPDATA% named with Windows' backslashes. Prints each case and exits 1 when one fails.
//   ondileta-setscheck STAGE      (the staged game's folder, with sets\colours.ondileta)
#include "language/choice.h"
#include "language/text.h"
#include "setfixtures.h"
#include "sets/setfinder.h"
#include "sets/setpicture.h"
#include "sets/setreader.h"
#include "sets/setsources.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

int failures = 0;
const QUuid kColoursId(QStringLiteral("3b6f0d2e-9a41-4c57-8e1d-6f2a7c90b5e4"));

void expect(bool ok, const QString &what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", qPrintable(what));
    std::fflush(stdout);
    if (!ok) ++failures;
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

void checkColours(const QString &path)
{
    const sets::ReadSet read = sets::readSetFile(path);
    const QStringList lines = read.lines();
    int pictured = 0, voiced = 0;
    if (read.set)
        for (const sets::Word &w : read.set->words) {
            // Drawn as PNGs when packed for Windows, whose game has no SVG renderer, and drawable here.
            pictured += w.pictureFormat == "png" && w.pictureSize.isValid() && !w.picture.isEmpty() &&
                        !sets::drawPicture(w, {150, 120}).isNull();
            voiced += !w.sound.isEmpty();
        }
    expect(read.set && read.set->id == kColoursId && read.set->title == QStringLiteral("Los colores") &&
               read.set->words.size() == 9 && pictured == 9 && voiced == 9 && lines.isEmpty(),
           QStringLiteral("the staged colours set is read whole: %1 words, %2 PNG pictures drawn, %3 sounds; said: %4")
               .arg(read.set ? int(read.set->words.size()) : -1)
               .arg(pictured)
               .arg(voiced)
               .arg(lines.join(QLatin1String(" / "))));
}

// A word of each picture format, and what each is read as.
void checkPictureFormats(const QString &folder)
{
    struct Case {
        const char *word;
        const char *entry;
        QByteArray bytes;
        QByteArray format;
        QSize size;
    };
    const Case cases[] = {
        {"red", "pictures/red.png", fixtures::png({64, 48}), "png", {64, 48}},
        {"yellow", "pictures/yellow.jpg", fixtures::jpeg({80, 60}), "jpeg", {80, 60}},
        {"white", "pictures/white.gif", fixtures::gif(), "gif", {1, 1}},
        {"green", "pictures/green.svg", fixtures::svg(120, 90), "svg", {120, 90}},
        {"blue", "pictures/blue.svgz", fixtures::gzip(fixtures::svg(30, 200)), "svg", {30, 200}},
        {"pink",
         "pictures/pink.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2in\" height=\"50%\" viewBox=\"0 0 10 300\">"
         "<rect width=\"10\" height=\"300\"/></svg>",
         "svg",
         {180, 150}},
    };
    QJsonArray words;
    std::vector<fixtures::Entry> entries;
    for (const Case &c : cases) {
        words.append(QJsonObject{{"word", c.word}, {"picture", c.entry}});
        entries.push_back({c.entry, c.bytes});
    }
    QJsonObject description = fixtures::description({});
    description["words"] = words;
    entries.insert(entries.begin(), fixtures::Entry{QStringLiteral("set.json"), fixtures::json(description)});
    const QString path = QDir(folder).filePath(QStringLiteral("formats.ondileta"));
    write(path, fixtures::zipOf(entries));
    const sets::ReadSet read = sets::readSetFile(path);
    const QStringList lines = read.lines();
    for (const Case &c : cases) {
        const sets::Word *word = nullptr;
        if (read.set)
            for (const sets::Word &w : read.set->words)
                if (w.written == QLatin1String(c.word)) word = &w;
        expect(word && word->pictureFormat == c.format && word->pictureSize == c.size,
               QStringLiteral("%1 is read as %2 of %3×%4: %5; said: %6")
                   .arg(QLatin1String(c.entry), QLatin1String(c.format))
                   .arg(c.size.width())
                   .arg(c.size.height())
                   .arg(word ? QStringLiteral("%1 of %2×%3")
                                   .arg(QLatin1String(word->pictureFormat))
                                   .arg(word->pictureSize.width())
                                   .arg(word->pictureSize.height())
                             : QStringLiteral("left out"),
                        lines.join(QLatin1String(" / "))));
    }
}

// A set that is no set is refused whole, and its line names the file and what is wrong.
void checkRefused(const QString &folder)
{
    struct Case {
        const char *what;
        const char *file;
        QByteArray bytes;
        QString said;
    };
    std::vector<fixtures::Entry> leadsOut = fixtures::entriesOf(fixtures::description({"a", "b", "c", "d"}));
    leadsOut.push_back(fixtures::Entry{QStringLiteral("..\\x"), "out"});
    const Case cases[] = {
        {"an entry that leads out of the folder with Windows' separator", "out.ondileta", fixtures::zipOf(leadsOut),
         QStringLiteral("the entry '..\\x' cannot be read safely")},
        {"a file that is no zip", "text.ondileta", "set.json, but written as text\r\n",
         QStringLiteral("is not a zip file that can be read")},
        {"an empty file", "empty.ondileta", "", QStringLiteral("is not a zip file that can be read")},
    };
    for (const Case &c : cases) {
        const QString path = QDir(folder).filePath(QLatin1String(c.file));
        write(path, c.bytes);
        const sets::ReadSet read = sets::readSetFile(path);
        const QString said = read.lines().join(QLatin1String(" / "));
        expect(!read.set && read.lines().size() == 1 && said.startsWith(path + QStringLiteral(": ")) &&
                   said.contains(c.said),
               QStringLiteral("%1 is refused with its line: %2").arg(QLatin1String(c.what), said));
    }
}

struct Found {
    std::vector<sets::FoundSet> sets;
    QStringList said;
    bool done = false;
};

// The finder over the sources, on this thread's event loop, until it is done or a minute passes.
Found find(const std::vector<sets::SetSource> &sources)
{
    Found found;
    {
        sets::SetFinder finder(
            sources, [&](const sets::FoundSet &) {}, [&](const QString &line) { found.said.append(line); },
            [&] {
                found.done = true;
                QCoreApplication::quit();
            });
        QTimer::singleShot(60'000, [] { QCoreApplication::quit(); });
        QCoreApplication::exec();
        found.sets = finder.sets();
    }
    return found;
}

// The user's folder as Windows writes it, %APPDATA%\Ondileta\sets, with the colours set copied
// there and a damaged one beside it; a lab's folder that is not there.
void checkFinder(const QString &colours)
{
    const QString appData = qEnvironmentVariable("APPDATA");
    const QString programData = qEnvironmentVariable("ProgramData");
    const QString userFolder = appData + QStringLiteral("\\Ondileta\\sets");
    const QString labFolder = programData + QStringLiteral("\\Ondileta\\sets-nowhere");
    QDir(QDir::fromNativeSeparators(userFolder)).removeRecursively();
    QDir().mkpath(QDir::fromNativeSeparators(userFolder));
    const QString copied = QDir::fromNativeSeparators(userFolder) + QStringLiteral("/Colores.ondileta");
    const QString damaged = QDir::fromNativeSeparators(userFolder) + QStringLiteral("/broken.ondileta");
    expect(QFile::copy(colours, copied) && write(damaged, "PK\x03\x04 and no more"),
           QStringLiteral("the colours set copied into %1, and a damaged one beside it").arg(userFolder));

    const std::vector<sets::SetSource> sources = sets::setSources({}, userFolder, {labFolder}, QDir::currentPath());
    expect(sources.size() == 2 && sources[0].kind == sets::SetSource::OwnFolder &&
               sources[0].path.compare(QDir::fromNativeSeparators(userFolder), Qt::CaseInsensitive) == 0,
           QStringLiteral("the user's folder is a source of its own, whole: %1")
               .arg(sources.empty() ? QString() : sources[0].path));

    std::vector<sets::FoundSet> read;
    QStringList readSaid;
    sets::readSource(
        sources[0], 0, [&](sets::FoundSet set) { read.push_back(std::move(set)); },
        [&](QString line) { readSaid.append(std::move(line)); });
    const auto isColours = [&](const std::vector<sets::FoundSet> &sets) {
        return sets.size() == 1 && sets[0].id == kColoursId && sets[0].title == QStringLiteral("Los colores") &&
               sets[0].words == 9 && sets[0].file.compare(copied, Qt::CaseInsensitive) == 0;
    };
    const auto describe = [](const std::vector<sets::FoundSet> &sets, const QStringList &said) {
        QStringList found;
        for (const sets::FoundSet &s : sets)
            found.append(QStringLiteral("%1 (%2 words) in %3").arg(s.title).arg(s.words).arg(s.file));
        return QStringLiteral("found %1; said: %2")
            .arg(found.join(QLatin1String(", ")), said.join(QLatin1String(" / ")));
    };
    expect(isColours(read) && readSaid.size() == 1 && readSaid[0].startsWith(damaged) &&
               readSaid[0].contains(QLatin1String("is not a zip file")),
           QStringLiteral("the user's folder read: the set found, the damaged one said: %1")
               .arg(describe(read, readSaid)));

    const Found found = find(sources);
    const bool labSaid = found.said.filter(QLatin1String("is not a folder that can be read"))
                             .filter(QStringLiteral("sets-nowhere"))
                             .size() == 1;
    expect(found.done && isColours(found.sets) && labSaid && found.said.size() == 2,
           QStringLiteral("the finder finds the set in the user's folder and says the lab's is missing: %1%2")
               .arg(describe(found.sets, found.said), found.done ? QString() : QStringLiteral(" (never done)")));

    // Each search's threads end once their folders are read, as the title screen's do each time
    // it is shown: what a thread leaves behind must not bring the game down as it ends.
    constexpr int kSearches = 30;
    int same = 0;
    for (int i = 0; i < kSearches; ++i) {
        const Found again = find(sources);
        same += again.done && isColours(again.sets) && again.said.size() == 2;
    }
    expect(same == kSearches,
           QStringLiteral("%1 searches one after another, each with its threads ended, find the same: %2")
               .arg(kSearches)
               .arg(same));
    QDir(QDir::fromNativeSeparators(userFolder)).removeRecursively();
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // The sets' lines in the language the game would speak here (the check reads English).
    language::use(language::choose({}, language::fromEnvironment()));
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: ondileta-setscheck STAGE\n");
        return 2;
    }
    const QString stage = QDir::fromNativeSeparators(args[1]);
    // The image plugins the game finds beside itself.
    QCoreApplication::addLibraryPath(stage);
    const QString colours = stage + QStringLiteral("/sets/colours.ondileta");
    checkColours(colours);
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/ondileta-setscheck-XXXXXX"));
    checkPictureFormats(scratch.path());
    checkRefused(scratch.path());
    checkFinder(colours);
    std::printf("%s\n", failures ? "FAILED" : "all passed");
    return failures ? 1 : 0;
}
