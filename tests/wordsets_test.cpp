// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A run's word sets: the one asked for, by its title or its file, found and made ready beside the
// caller and handed over on its thread; one that is not there said, and the animals played; a
// set that cannot be played said with its faults.
#include "printers.h"
#include "app/wordsets.h"
#include "setfixtures.h"
#include "sets/setsources.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace fixtures;

// The file is closed as the function returns, so its bytes are on disk before a search for sets
// begins. A failed ASSERT_TRUE leaves only this helper: the test is marked failed but its body
// goes on.
void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Title and id are replaced over what the shared description gives, so that sets built from it can
// be told apart.
QByteArray setOf(const QString &title, const char *id, const QStringList &words)
{
    QJsonObject d = description(words);
    d["title"] = title;
    d["id"] = QString::fromLatin1(id);
    return zipOf(entriesOf(d));
}

struct Heard {
    // A null pointer held here is an answer too: it means the animals. Hence the two checks below,
    // first that there is a value, then what it points to.
    std::optional<std::shared_ptr<const game::PlayableSet>> played;  // none: not yet told
    QStringList lines;
    QStringList found;
};

TEST(WordSets, TheSetAskedForIsFoundMadeReadyAndHandedOverOrTheAnimalsPlayed)
{
    QTemporaryDir dir;
    const QString own = dir.filePath("own"), lab = dir.filePath("lab");
    write(own + "/fruit.ondileta",
          setOf("La fruta", "11111111-2222-4333-8444-555555555555", {"apple", "pear", "plum", "grape", "lemon"}));
    write(lab + "/colours.ondileta",
          setOf("Los colores", "21111111-2222-4333-8444-555555555555", {"red", "blue", "green", "pink"}));
    // The three-word set is there to be found and refused: its case expects the animals and a line
    // naming its file, while the four-word set above is played.
    write(lab + "/three.ondileta", setOf("Tres", "31111111-2222-4333-8444-555555555555", {"one", "two", "six"}));
    struct Case {
        QString asked;
        int words;         // of the set played; 0: the animals
        const char *line;  // a line said, in part
    };
    // The first title differs from the set's own in its capitals and must still match. A missing
    // set is named in the line as it was asked for, by title or by file name.
    const Case cases[] = {
        {"la FRUTA", 5, nullptr},
        {"Los colores", 4, nullptr},
        {lab + "/colours.ondileta", 4, nullptr},
        {"Los animales del mar", 0, "Los animales del mar"},
        {dir.filePath("gone.ondileta"), 0, "gone.ondileta"},
        {"Tres", 0, "three.ondileta"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked.toStdString());
        Heard run;
        // The callbacks write into run by reference, so run is declared first and outlives sets.
        app::WordSets sets(
            c.asked, sets::setSources(c.asked, own, {lab}, dir.path()), dir.path(),
            [&run](std::shared_ptr<const game::PlayableSet> set) { run.played = std::move(set); },
            [&run](const QString &line) { run.lines.append(line); });
        sets.found = [&run](const sets::FoundSet &set) { run.found.append(set.title); };
        EXPECT_TRUE(sets.waits());
        sets.start({300, 200});
        // Waiting runs this thread's event loop, which lets the answer be delivered here. It must
        // be an ASSERT, since run.played is dereferenced next.
        ASSERT_TRUE(QTest::qWaitFor([&] { return run.played.has_value(); }, 10000));
        if (c.words) {
            ASSERT_TRUE(*run.played);
            EXPECT_EQ(int((*run.played)->words.size()), c.words);
            EXPECT_FALSE((*run.played)->words.front().picture.isNull());
        } else {
            EXPECT_FALSE(*run.played) << "the animals";
        }
        if (c.line) {
            EXPECT_TRUE(run.lines.join('\n').contains(QString::fromUtf8(c.line))) << run.lines.join('\n').toStdString();
            for (const QString &l : run.lines) EXPECT_TRUE(l.startsWith("ondileta: ")) << l.toStdString();
        }
        // removeDuplicates returns how many entries it took out, so 0 means no line was said
        // twice.
        EXPECT_EQ(run.lines.removeDuplicates(), 0) << "each line once";
    }
}

TEST(WordSets, WithNoSetAskedForNothingWaitsAndEachSetFoundIsOffered)
{
    QTemporaryDir dir;
    write(dir.filePath("own/fruit.ondileta"),
          setOf("La fruta", "11111111-2222-4333-8444-555555555555", {"apple", "pear", "plum", "grape"}));
    Heard run;
    app::WordSets sets(QString(), sets::setSources({}, dir.filePath("own"), {}, dir.path()), dir.path(),
                       [&run](std::shared_ptr<const game::PlayableSet> set) { run.played = std::move(set); }, {});
    sets.found = [&run](const sets::FoundSet &set) { run.found.append(set.title); };
    EXPECT_FALSE(sets.waits());
    sets.start({300, 200});
    // The wait is on found, as played is expected to stay unset.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !run.found.isEmpty(); }, 10000));
    EXPECT_EQ(run.found, QStringList{"La fruta"});
    EXPECT_FALSE(run.played.has_value()) << "nothing is played until a set is chosen";
}

}  // namespace
