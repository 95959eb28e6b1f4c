// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The class's page as Debian's chromium draws it from the class of twenty-five: each grid's cells
// read back from the page laid out 400 px wide and from the text of its A4 landscape print, each
// against the state the pupil's records give the word; and nothing wider than the window but a
// grid within its own scroll box.
#include "classpupils.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// NotYet leaves the switch and takes the letter after it, so each path returns a value. The
// pattern for the printed rows below looks for these same three letters, so a change here needs
// one there.
QString letterOf(practice::State s)
{
    switch (s) {
    case practice::State::Known: return QStringLiteral("S");
    case practice::State::Learning: return QStringLiteral("A");
    case practice::State::NotYet: break;
    }
    return QStringLiteral("N");
}

class ClassPageInChromium : public ClassProgram {
protected:
    // The letters each pupil's row should hold in the grid of `title`, word by word.
    QStringList expected(const QString &pupil, const QString &title, const QStringList &words) const
    {
        const std::vector<record::Game> games = gamesOf(pupil);
        QStringList letters;
        if (title == QLatin1String("Los 35 animales")) {
            const auto s = practice::standings(practice::Names::animals().gamesOf(games));
            for (const QString &w : words) {
                // The question's number is found by its right answer. The bound is tested before
                // animal(q), which reads the table at q - 1. A word not found leaves q one past
                // the last question and gives "?", which letterOf never returns.
                int q = 1;
                while (q <= quiz::kQuestionCount && animal(q) != w) ++q;
                letters.append(q <= quiz::kQuestionCount ? letterOf(s[size_t(q - 1)].state) : QStringLiteral("?"));
            }
            return letters;
        }
        // A title that is neither the animals' nor the colours' is taken for the fruit, so the
        // test asserts the titles before it calls this.
        const PlayedSet &set = title == kColours.title ? kColours : kFruit;
        const practice::Names names = practice::Names::ofSet(set.id, set.words);
        const std::vector<practice::Standing> s = practice::standings(names.gamesOf(games), names);
        for (const QString &w : words) {
            // A standing goes by the word's place in the set, not by its column: in a fruit grid
            // of "pear" alone the column is 0, but the standing is s[1].
            const qsizetype i = set.words.indexOf(w);
            letters.append(i >= 0 ? letterOf(s[size_t(i)].state) : QStringLiteral("?"));
        }
        return letters;
    }
};

QStringList strings(const QJsonValue &v)
{
    QStringList out;
    for (const QJsonValue &e : v.toArray()) out.append(e.toString());
    return out;
}

TEST_F(ClassPageInChromium, EachPupilsStatesAt400PxAndOnA4)
{
    const QString page = tree.folder(QStringLiteral("clase.html"));
    // Both folders are given because Alumno 03 has a record in each, and gamesOf joins the two for
    // the expected letters.
    const Ran run = ondileta({QStringLiteral("--class"), tree.folder(QStringLiteral("6B")),
                              tree.folder(QStringLiteral("Casa")), QStringLiteral("--report=") + page});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    QTemporaryDir work;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ONDILETA_READ_PAGE), page, work.path()});
    ASSERT_TRUE(p.waitForFinished(300000));
    // Exit status 77 is the usual sign of a skipped test; it is looked at before the assertion,
    // which would make a failure of it.
    if (p.exitCode() == 77) GTEST_SKIP() << p.readAllStandardError().constData();
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    // Output that is not JSON gives an empty object here, and the width, then read as 0, fails the
    // first check below.
    const QJsonObject read = QJsonDocument::fromJson(p.readAllStandardOutput()).object();

    // Laid out 400 px wide: only the grids' boxes scroll, and the animals' does.
    const QJsonObject screen = read.value(QStringLiteral("screen")).toObject();
    EXPECT_EQ(screen.value(QStringLiteral("width")).toInt(), 400);
    EXPECT_LE(screen.value(QStringLiteral("pageWidth")).toInt(), 400);
    EXPECT_EQ(strings(screen.value(QStringLiteral("past"))), QStringList());
    // One box whose second number is greater than its first is enough.
    bool scrolls = false;
    for (const QJsonValue &box : screen.value(QStringLiteral("scrolls")).toArray())
        scrolls |= box.toArray().at(1).toInt() > box.toArray().at(0).toInt();
    EXPECT_TRUE(scrolls) << "no grid is wider than 400 px: the test shows nothing of the scroll box";

    const QJsonArray grids = screen.value(QStringLiteral("grids")).toArray();
    QStringList titles, order;
    for (const QJsonValue &g : grids) titles.append(g.toObject().value(QStringLiteral("title")).toString());
    ASSERT_EQ(titles, (QStringList{"Los 35 animales", kColours.title, kFruit.title}));
    // Kept past this loop, since the printed lines are checked against the words read here from
    // the screen.
    std::map<QString, QStringList> wordsOf;
    for (const QJsonValue &g : grids) {
        const QJsonObject grid = g.toObject();
        const QString title = grid.value(QStringLiteral("title")).toString();
        const QStringList words = strings(grid.value(QStringLiteral("words")));
        wordsOf[title] = words;
        const QJsonArray rows = grid.value(QStringLiteral("rows")).toArray();
        // Three checks together show that the grid has each pupil exactly once: the number of rows
        // here, each name known, and no name seen twice.
        EXPECT_EQ(rows.size(), pupils.size()) << title.toStdString();
        QStringList seen;
        for (const QJsonValue &r : rows) {
            const QString pupil = r.toObject().value(QStringLiteral("pupil")).toString();
            ASSERT_TRUE(pupils.contains(pupil)) << pupil.toStdString();
            seen.append(pupil);
            EXPECT_EQ(strings(r.toObject().value(QStringLiteral("cells"))), expected(pupil, title, words))
                << pupil.toStdString() << " in " << title.toStdString();
        }
        EXPECT_EQ(seen.size(), QSet<QString>(seen.begin(), seen.end()).size());
        // The first grid sets the order; the later grids and the printed rows are held to it.
        if (order.isEmpty()) order = seen;
        EXPECT_EQ(seen, order) << "every grid lists the pupils in one order";
    }
    ASSERT_EQ(wordsOf["Los 35 animales"].size(), quiz::kQuestionCount);
    // The set's order, not the order of play: the games ask red, blue, green (places 1, 3, 2).
    EXPECT_EQ(wordsOf[kColours.title], kColours.words);
    // The fruit games ask place 2, "pear"; "apple" is there as a wrong choice, which does not give
    // it a column.
    EXPECT_EQ(wordsOf[kFruit.title], QStringList{"pear"}) << "apple, which no pupil has met, has no column";

    // Printed: A4 landscape pages, and in each grid a line of letters a pupil, in the page's order.
    const QJsonObject print = read.value(QStringLiteral("print")).toObject();
    const QJsonArray sizes = print.value(QStringLiteral("sizes")).toArray();
    // With no sizes the loop below would check nothing and pass.
    ASSERT_FALSE(sizes.isEmpty());
    for (const QJsonValue &s : sizes) {
        // In points, 72 to 25.4 mm: A4's 297 mm is 841.9 and its 210 mm is 595.3. The longer side
        // comes first, which makes the page landscape.
        EXPECT_NEAR(s.toArray().at(0).toDouble(), 841.9, 1.0);
        EXPECT_NEAR(s.toArray().at(1).toDouble(), 595.3, 1.0);
    }
    // The name is matched lazily, so the whole run of letters at the line's end goes to the second
    // group: "Alumno 03  S A N" gives "Alumno 03" and "  S A N".
    static const QRegularExpression row(QStringLiteral("^(.*?)((?:\\s+[SAN])+)\\s*$"));
    std::map<QString, std::vector<std::pair<QString, QStringList>>> printed;
    QString section;
    for (const QJsonValue &l : print.value(QStringLiteral("lines")).toArray()) {
        const QString line = l.toString();
        if (titles.contains(line.trimmed())) section = line.trimmed();
        // This heading ends the grids; without clearing the section, a line below it that fits the
        // pattern would count as a row of the last grid.
        if (line.trimmed() == QString::fromUtf8("Las palabras que más falla la clase")) section.clear();
        const QRegularExpressionMatch m = row.match(line);
        if (section.isEmpty() || !m.hasMatch()) continue;
        printed[section].push_back(
            {m.captured(1).simplified(), m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts)});
    }
    for (const QString &title : titles) {
        const auto &lines = printed[title];
        // Asserted before the loop, which uses the line's place as an index into order. A title
        // with no printed lines gets an empty list here and fails.
        ASSERT_EQ(qsizetype(lines.size()), order.size()) << title.toStdString();
        for (size_t i = 0; i < lines.size(); ++i) {
            const QString &pupil = order[qsizetype(i)];
            // A long name runs onto lines of its own; the letters' line keeps a piece of it, or none.
            EXPECT_TRUE(pupil.simplified().contains(lines[i].first))
                << "'" << lines[i].first.toStdString() << "' in the row of " << pupil.toStdString();
            EXPECT_EQ(lines[i].second, expected(pupil, title, wordsOf[title]))
                << pupil.toStdString() << " in " << title.toStdString() << ", printed";
        }
    }
}

}  // namespace
