// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ondileta --class as a teacher runs it: the built program over a class's tree of records that
// the game's writer wrote, its table read back by Python's csv module and checked against the
// records as the child's report reads them.
#include "printers.h"
#include "classpupils.h"
#include "setfixtures.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The table's rows as Python's csv module reads them.
std::vector<QStringList> rowsOf(const QString &csv)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ONDILETA_READ_TABLE), csv});
    std::vector<QStringList> rows;
    // A function that returns a value cannot use ASSERT, so a failure is recorded and no rows are
    // returned; callers check for that before they index the rows.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().constData();
        return rows;
    }
    // The script prints a JSON array to a line. JSON escapes a line break within a string, so
    // splitting at line breaks cannot cut a row in two; the empty piece after the last break is
    // skipped.
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        if (line.isEmpty()) continue;
        QStringList row;
        for (const QJsonValue &v : QJsonDocument::fromJson(line).array()) row.append(v.toString());
        rows.push_back(row);
    }
    return rows;
}

int modeOf(const QString &path)
{
    // Just the permission bits are kept, so the result compares with a plain octal mode. A file
    // that cannot be examined gives -1, which equals no mode.
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

TEST_F(ClassProgram, TheTableHoldsWhatTheRecordsHoldForEachPupilAndWord)
{
    const QString page = tree.folder(QStringLiteral("clase.html")), csv = tree.folder(QStringLiteral("clase.csv"));
    const Ran run =
        ondileta({QStringLiteral("--class"), tree.folder(QStringLiteral("6B")), tree.folder(QStringLiteral("Casa")),
                  QStringLiteral("--report=") + page, QStringLiteral("--csv=") + csv});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The table's path is printed before the page's, though the command line names the page first.
    EXPECT_EQ(run.out, csv + QLatin1Char('\n') + page + QLatin1Char('\n'));
    // Both files carry pupils' names and results, so they must be open to their owner alone.
    EXPECT_EQ(modeOf(page), 0600);
    EXPECT_EQ(modeOf(csv), 0600);
    // A record that is junk and one with a damaged line are both named among the errors, yet the
    // run still ends with status 0.
    EXPECT_TRUE(run.err.contains(tree.folder(QStringLiteral("6B/Basura/record.jsonl")))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(tree.folder(QStringLiteral("6B/Roto/record.jsonl")))) << run.err.toStdString();

    const std::vector<QStringList> rows = rowsOf(csv);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (QStringList{"Alumno", "Juego de palabras", "Palabra", "Estado", "Partidas", "Fallos",
                                    "Elegidos en su lugar"}));
    // The one taken away is "apple": the fruit games ask place 2, "pear", and "apple" appears just
    // as a wrong choice. With 35 animals that makes 35 + 3 + 2 - 1 = 39 words.
    const qsizetype words =
        quiz::kQuestionCount + kColours.words.size() + kFruit.words.size() - 1;  // no one met "pear"
    // The heading and a row for each pupil and word, whether or not the pupil has met it: with 39
    // words, 1 + 25 * 39 = 976.
    EXPECT_EQ(qsizetype(rows.size()), 1 + 25 * words);
    QMap<QString, int> rowsOfPupil;
    for (size_t i = 1; i < rows.size(); ++i) {
        const QStringList &row = rows[i];
        ASSERT_EQ(row.size(), 7) << i;
        // A formula is kept a text by its apostrophe, which a spreadsheet does not show.
        const QString name = row[0].startsWith(QLatin1Char('\'')) ? row[0].mid(1) : row[0];
        ASSERT_TRUE(pupils.contains(name)) << row[0].toStdString();
        ++rowsOfPupil[name];
    }
    // The total alone could hide a pupil with too many rows and another with too few. A pupil with
    // no row counts 0 here and fails.
    for (const QString &p : pupils) EXPECT_EQ(rowsOfPupil.value(p), words) << p.toStdString();

    // Each pupil's state and misses of each word, as the child's report has them.
    for (const QString &p : pupils) {
        // The expected values come from the records through the library, not from anything the
        // program printed.
        const std::vector<record::Game> games = gamesOf(p);
        const auto animals = practice::standings(practice::Names::animals().gamesOf(games));
        const practice::Names colours = practice::Names::ofSet(kColours.id, kColours.words);
        const std::vector<practice::Standing> ofColours = practice::standings(colours.gamesOf(games), colours);
        for (size_t i = 1; i < rows.size(); ++i) {
            const QStringList &row = rows[i];
            if (row[0] != p && row[0] != QLatin1Char('\'') + p) continue;
            // Stays null for the fruit's rows, which are passed over below; of the fruit this test
            // checks the number of words alone.
            const practice::Standing *s = nullptr;
            if (row[1] == QLatin1String("Los 35 animales")) {
                for (int q = 1; q <= quiz::kQuestionCount; ++q)
                    if (animal(q) == row[2]) s = &animals[size_t(q - 1)];
            } else if (row[1] == kColours.title) s = &ofColours[size_t(kColours.words.indexOf(row[2]))];
            if (!s) continue;
            EXPECT_EQ(row[3], stateWord(s->state)) << p.toStdString() << " " << row[2].toStdString();
            EXPECT_EQ(row[4].toInt(), s->games) << p.toStdString() << " " << row[2].toStdString();
            EXPECT_EQ(row[5].toInt(), s->misses) << p.toStdString() << " " << row[2].toStdString();
        }
    }
    // The first row with this pupil and word, whatever its set. Where there is none the list is
    // empty, and value() on it gives an empty string, so the comparison fails without reading out
    // of range.
    const auto rowFor = [&](const QString &pupil, const QString &word) {
        for (const QStringList &row : rows)
            if ((row[0] == pupil || row[0] == QLatin1Char('\'') + pupil) && row[2] == word) return row;
        return QStringList();
    };
    EXPECT_EQ(rowFor(odd, animal(1)).value(0), QLatin1Char('\'') + odd);
    // The wrong name chosen is markup, and the table must hold it as it was, with the times it was
    // chosen; escaping belongs to the page.
    EXPECT_EQ(rowFor(odd, animal(1)).value(6), "<i> (1)");
    // One game with "red" right at the first try is not yet enough for the word to count as known.
    EXPECT_EQ(rowFor(QStringLiteral("Alumno 03"), QStringLiteral("red")).value(3), "Aprendiendo");
    // "blue" is place 3 of the colours, answered once after a wrong "red".
    EXPECT_EQ(rowFor(QStringLiteral("Alumno 03"), QStringLiteral("blue")).value(6), "red (1)");
    // An empty record still makes a pupil, with a row for each word and none of them met.
    EXPECT_EQ(rowFor(QStringLiteral("Nuevo"), animal(1)).value(3), stateWord(practice::State::NotYet));

    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    // The name has to reach the page with its quotes, angle brackets and apostrophe escaped; the
    // next check makes sure that the raw tag is not there as well.
    EXPECT_TRUE(html.contains(QStringLiteral("=HYPERLINK(&quot;x&quot;) &lt;b&gt;Jo&#39;s&lt;/b&gt;")));
    EXPECT_FALSE(html.contains(QLatin1String("<b>Jo")));
    EXPECT_TRUE(html.contains(QLatin1String("los nombres de los alumnos")));
    EXPECT_TRUE(html.contains(tree.folder(QStringLiteral("6B/Basura/record.jsonl"))));
}

TEST_F(ClassProgram, DatesAndASetNarrowTheTable)
{
    const QString csv = tree.folder(QStringLiteral("colores.csv"));
    // The same day at both ends: the range takes in its first and its last day, or the games of
    // the 20th would be lost.
    const Ran run = ondileta({QStringLiteral("--class"), tree.folder(QStringLiteral("6B")),
                              QStringLiteral("--csv=") + csv, QStringLiteral("--set=Los colores"),
                              QStringLiteral("--since=2026-03-20"), QStringLiteral("--until=2026-03-20")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const std::vector<QStringList> rows = rowsOf(csv);
    // 1 + 25 * 3 = 76. The filters take away games and sets, not pupils: one with no game left in
    // the range keeps three rows.
    ASSERT_EQ(qsizetype(rows.size()), 1 + 25 * kColours.words.size()) << "every pupil, the colours alone";
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][1], kColours.title);
        // The colours were played on the 20th by every third pupil, once each.
        const bool played = rows[i][0].startsWith(QLatin1String("Alumno ")) && rows[i][0].mid(7).toInt() % 3 == 0;
        // The test for "Alumno " is needed because toInt gives 0 for text that is no number, and 0
        // % 3 == 0 would count Nuevo as having played.
        EXPECT_EQ(rows[i][4], played ? "1" : "0") << rows[i].join(QLatin1Char(',')).toStdString();
    }

    // A title that no set has is an error that names it, not an empty table.
    const Ran none = ondileta({QStringLiteral("--class"), tree.folder(QStringLiteral("6B")),
                               QStringLiteral("--csv=") + csv, QStringLiteral("--set=Los planetas")});
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.err.contains(QLatin1String("Los planetas"))) << none.err.toStdString();
}

// A set's file as a teacher's tool writes it, of the set's id and title and these words.
void writeSet(const QString &path, const PlayedSet &set, const QStringList &words)
{
    // The id and title are put over those of the fixture, so that the file stands for the very set
    // the pupils' games name.
    QJsonObject description = fixtures::description(words);
    description.insert(QStringLiteral("id"), set.id.toString(QUuid::WithoutBraces));
    description.insert(QStringLiteral("title"), set.title);
    // Opening a file for writing does not make its folders, so they come first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failure here leaves this helper alone; the test that called it goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fixtures::zipOf(fixtures::entriesOf(description)));
}

TEST_F(ClassProgram, ASetsFileFoundWhereTheGameFindsSetsGivesTheWordsNoPupilHasMet)
{
    // The colours where the game finds sets, the words in the file's order; the fruit nowhere.
    // In the lab's folder the colours are also there, other words and later in the order: not read.
    const QStringList colours{QStringLiteral("yellow"), QStringLiteral("red"), QStringLiteral("green"),
                              QStringLiteral("blue"), QStringLiteral("pink")};
    const QString teacher = tree.folder(QStringLiteral("teacher")), lab = tree.folder(QStringLiteral("school"));
    struct Case {
        const char *where;
        QString file;
        bool inLab;
    } cases[] = {
        {"the user's folder", QDir(teacher).filePath(QStringLiteral("data/ondileta/sets/colores.ondileta")), true},
        {"the lab's folder", QDir(lab).filePath(QStringLiteral("a.ondileta")), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        // Both folders are emptied for each case; otherwise the first case's file in the user's
        // folder would still be found in the second, which is about the lab's.
        QDir(teacher).removeRecursively();
        QDir(lab).removeRecursively();
        writeSet(c.file, kColours, colours);
        // The same id with other words: had this copy been read, "black" would be in the page,
        // which is checked below.
        if (c.inLab)
            writeSet(QDir(lab).filePath(QStringLiteral("b.ondileta")), kColours,
                     {QStringLiteral("black"), QStringLiteral("white"), QStringLiteral("grey"), QStringLiteral("red")});
        // Two places to keep apart: teacher/lab holds the settings, where XDG_CONFIG_DIRS points,
        // and the folder in `lab` holds the sets, which those settings name.
        QDir().mkpath(QDir(teacher).filePath(QStringLiteral("lab/ondileta")));
        QFile conf(QDir(teacher).filePath(QStringLiteral("lab/ondileta/ondileta.conf")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("[words]\nfolders=" + lab.toUtf8() + "\n");
        // Closed before the program starts, so that what was written is on disk and not in the
        // buffer.
        conf.close();

        const QString page = tree.folder(QStringLiteral("sets.html")), csv = tree.folder(QStringLiteral("sets.csv"));
        const Ran run = ondileta({QStringLiteral("--class"), tree.folder(QStringLiteral("6B")),
                                  QStringLiteral("--report=") + page, QStringLiteral("--csv=") + csv},
                                 teacher);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const std::vector<QStringList> rows = rowsOf(csv);
        ASSERT_FALSE(rows.empty());
        // The file gives all five colours, met or not. The fruit has no file, so it has just the
        // word the games asked, "pear". With 35 animals that is 41 words and 1 + 25 * 41 = 1026
        // rows.
        const qsizetype words = quiz::kQuestionCount + colours.size() + 1;  // of the fruit, "apple" alone
        EXPECT_EQ(qsizetype(rows.size()), 1 + 25 * words);
        QStringList ofColours;
        for (const QStringList &row : rows)
            if (row.value(0) == QLatin1String("Alumno 03") && row.value(1) == kColours.title) ofColours.append(row[2]);
        // The rows follow the file, not the games of Alumno 03, which asked red, blue, green.
        EXPECT_EQ(ofColours, colours);
        for (const QStringList &row : rows) {
            if (row.value(1) != kColours.title ||
                (row[2] != QLatin1String("yellow") && row[2] != QLatin1String("pink")))
                continue;
            // The last four columns, for all the pupils: not met, no games, no misses, and nothing
            // chosen in its place.
            EXPECT_EQ(row.mid(3), (QStringList{stateWord(practice::State::NotYet), "0", "0", ""}))
                << row.join(QLatin1Char(',')).toStdString();
        }

        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList sections = QString::fromUtf8(f.readAll()).split(QLatin1String("<section class=\"set\">"));
        // The text before the first set, then the animals, the colours and the fruit, so 2 and 3
        // below are the colours and the fruit.
        ASSERT_EQ(sections.size(), 4);
        for (const QString &w : colours)
            EXPECT_TRUE(sections[2].contains(QStringLiteral("<th class=\"word\">%1</th>").arg(w))) << w.toStdString();
        EXPECT_FALSE(sections[2].contains(QLatin1String("black")));
        // The note about a file not found belongs to the fruit alone, where it must stand once.
        EXPECT_FALSE(sections[2].contains(QLatin1String("nofile")));
        EXPECT_TRUE(sections[3].contains(kFruit.title));
        EXPECT_EQ(sections[3].count(QLatin1String("<p class=\"nofile\">")), 1) << sections[3].toStdString();
        EXPECT_TRUE(
            sections[3].contains(QString::fromUtf8("No se ha encontrado el archivo de este juego de palabras")));
    }
}

TEST_F(ClassProgram, TheFoldersKeptAreReadWithNoDisplay)
{
    // As the desktop's entry left them: --class alone asks no chooser while one of them is there.
    QTemporaryDir config;
    ASSERT_TRUE(QDir().mkpath(config.filePath(QStringLiteral("ondileta"))));
    QFile file(config.filePath(QStringLiteral("ondileta/ondileta.conf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[class]\nfolders=" + tree.folder(QStringLiteral("6B")).toUtf8() + "\n");
    file.close();
    const QString kept = tree.folder(QStringLiteral("kept.csv")), given = tree.folder(QStringLiteral("given.csv"));
    // The map goes over the environment last, so this folder replaces the empty one the helper
    // gives. The helper also takes away DISPLAY and WAYLAND_DISPLAY, so there is no screen for a
    // chooser to open on.
    const Ran run = ondileta({QStringLiteral("--class"), QStringLiteral("--csv=") + kept},
                             {{QStringLiteral("XDG_CONFIG_HOME"), config.path()}});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_EQ(ondileta({QStringLiteral("--class"), tree.folder(QStringLiteral("6B")), QStringLiteral("--csv=") + given})
                  .status,
              0);
    // The folder from the settings and the same folder on the command line must give the same
    // table, row for row.
    EXPECT_EQ(rowsOf(kept), rowsOf(given));
}

TEST(ClassProgramProgress, ABigTreeSaysHowFarTheReadingHasGone)
{
    // A tree of its own, without the fixture's pupils, so that the counts below depend on these
    // 120 folders alone.
    ClassTree tree;
    for (int n = 0; n < 120; ++n) {
        const QString folder = tree.folder(QStringLiteral("p%1").arg(n));
        QDir().mkpath(folder);
        QFile record(QDir(folder).filePath(QStringLiteral("record.jsonl")));
        // Opening creates the file, so the folders where nothing is written still have a record,
        // an empty one.
        record.open(QIODevice::WriteOnly);
        // A few that are no records, never read a second time: the reading still comes to its end.
        if (n % 40 == 0) record.write("not a record\n");
    }
    const Ran run = ondileta(
        {QStringLiteral("--class"), tree.root(), QStringLiteral("--csv=") + tree.folder(QStringLiteral("t.csv"))});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("leyendo los registros de la clase: 100 %"))) << run.err.toStdString();
    // At most 0, 10, 20 and so on to 100 %: eleven lines.
    EXPECT_LE(run.err.count(QLatin1String("leyendo")), 11) << "a line at each tenth, where it is no terminal";
    // The files that are no records are those of n = 0, 40 and 80; the empty ones are not
    // complained of.
    EXPECT_EQ(run.err.count(QLatin1String("no se lee")), 3) << run.err.toStdString();
}

}  // namespace
