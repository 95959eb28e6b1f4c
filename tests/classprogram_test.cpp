// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ondileta --class as a teacher runs it: the built program over a class's tree of records that
// the game's writer wrote, its table read back by Python's csv module and checked against the
// records as the child's report reads them.
#include "printers.h"
#include "classtree.h"
#include "practice/names.h"
#include "practice/standing.h"
#include "record/childfiles.h"
#include "record/recordreader.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Ran {
    int status = -1;
    QString out, err;
};

Ran ondileta(const QStringList &arguments, const QMap<QString, QString> &more = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *gone : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE"})
        env.remove(QLatin1String(gone));
    for (auto i = more.begin(); i != more.end(); ++i) env.insert(i.key(), i.value());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ONDILETA_PROGRAM), QStringList{QStringLiteral("--language=es")} + arguments);
    if (!p.waitForFinished(120000)) return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// The table's rows as Python's csv module reads them.
std::vector<QStringList> rowsOf(const QString &csv)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ONDILETA_READ_TABLE), csv});
    std::vector<QStringList> rows;
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().constData();
        return rows;
    }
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
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

QString stateWord(practice::State s)
{
    switch (s) {
    case practice::State::Known: return QStringLiteral("La sabe");
    case practice::State::Learning: return QStringLiteral("Aprendiendo");
    case practice::State::NotYet: break;
    }
    return QString::fromUtf8("Aún no ha salido");
}

QString animal(int question) { return QString::fromUtf8(quiz::questions()[size_t(question - 1)].right); }

class ClassProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Twenty-five pupils: games and practice rounds of the animals and of two sets, over a
        // month; each pupil's record in a folder of its own, as the game keeps it in a home.
        for (int n = 1; n <= 22; ++n) {
            const QString name = QStringLiteral("Alumno %1").arg(n, 2, 10, QLatin1Char('0'));
            const QString folder = QStringLiteral("6B/%1/.local/share/ondileta").arg(name);
            pupils.append(name);
            for (int g = 0; g < 1 + n % 4; ++g) {
                std::vector<Said> answers;
                for (int q = 1; q <= 1 + (n + g) % 7; ++q)
                    answers.push_back({q, (q + n + g) % 4 == 0 ? QStringList{animal(q % 35 + 1)} : QStringList{}});
                tree.play(folder, name, ClassTree::day(3, 1 + g * 3 + n % 3), answers, nullptr, g == 2);
            }
            if (n % 3 == 0)
                tree.play(folder, name, ClassTree::day(3, 20), {{1}, {3, {QStringLiteral("red")}}, {2}}, &kColours);
            if (n % 4 == 0) tree.play(folder, name, ClassTree::day(3, 21), {{2, {QStringLiteral("apple")}}}, &kFruit);
        }
        // One pupil in two folders: the school's computer and a stick from home.
        tree.play(QStringLiteral("Casa/Alumno 03"), QStringLiteral("Alumno 03"), ClassTree::day(3, 25), {{1}, {2}});
        // A name that is HTML, quotes and a formula.
        odd = QStringLiteral("=HYPERLINK(\"x\") <b>Jo's</b>");
        tree.play(QStringLiteral("6B/raro"), odd, ClassTree::day(3, 2), {{1, {QStringLiteral("<i>")}}});
        pupils.append(odd);
        // A pupil who has not played yet, and one whose record has a damaged line.
        QDir().mkpath(tree.folder(QStringLiteral("6B/Nuevo")));
        QFile(tree.folder(QStringLiteral("6B/Nuevo/record.jsonl"))).open(QIODevice::WriteOnly);
        pupils.append(QStringLiteral("Nuevo"));
        tree.play(QStringLiteral("6B/Roto"), QString(), ClassTree::day(3, 4), {{1}, {2}});
        QFile damaged(tree.folder(QStringLiteral("6B/Roto/record.jsonl")));
        damaged.open(QIODevice::Append);
        damaged.write("{\"damaged\n");
        damaged.close();
        pupils.append(QStringLiteral("Roto"));
        // What cannot be read: a file that is no record, and, where the test is not root, one
        // that may not be read.
        QFile junk(tree.folder(QStringLiteral("6B/Basura/record.jsonl")));
        QDir().mkpath(tree.folder(QStringLiteral("6B/Basura")));
        junk.open(QIODevice::WriteOnly);
        junk.write("PK\x03\x04 not a record\n");
        junk.close();
        if (::geteuid() != 0) {
            tree.play(QStringLiteral("6B/Cerrado"), QString(), ClassTree::day(3, 4), {{1}});
            ::chmod(QFile::encodeName(tree.folder(QStringLiteral("6B/Cerrado/record.jsonl"))).constData(), 0);
        }
        ASSERT_EQ(pupils.size(), 25);
    }

    // The pupil's games as the child's report reads each of the pupil's records, those of two
    // places by their dates.
    std::vector<record::Game> gamesOf(const QString &name) const
    {
        std::vector<record::Game> games;
        const QString named = record::childName(name) == name ? name : QString();
        QStringList folders;
        if (name == odd) folders = {QStringLiteral("6B/raro")};
        else if (name == QLatin1String("Nuevo") || name == QLatin1String("Roto"))
            folders = {QStringLiteral("6B/") + name};
        else folders = {QStringLiteral("6B/%1/.local/share/ondileta").arg(name)};
        if (name == QLatin1String("Alumno 03")) folders.append(QStringLiteral("Casa/Alumno 03"));
        for (const QString &f : folders) {
            const bool own = name != QLatin1String("Nuevo") && name != QLatin1String("Roto");
            const record::Reading r = record::readChildRecord(tree.folder(f), own ? name : QString());
            games.insert(games.end(), r.games.begin(), r.games.end());
        }
        std::stable_sort(games.begin(), games.end(),
                         [](const record::Game &a, const record::Game &b) { return a.startMs < b.startMs; });
        return games;
    }

    ClassTree tree;
    QStringList pupils;
    QString odd;
};

TEST_F(ClassProgram, TheTableHoldsWhatTheRecordsHoldForEachPupilAndWord)
{
    const QString page = tree.folder(QStringLiteral("clase.html")), csv = tree.folder(QStringLiteral("clase.csv"));
    const Ran run =
        ondileta({QStringLiteral("--class"), tree.folder(QStringLiteral("6B")), tree.folder(QStringLiteral("Casa")),
                  QStringLiteral("--report=") + page, QStringLiteral("--csv=") + csv});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, csv + QLatin1Char('\n') + page + QLatin1Char('\n'));
    EXPECT_EQ(modeOf(page), 0600);
    EXPECT_EQ(modeOf(csv), 0600);
    EXPECT_TRUE(run.err.contains(tree.folder(QStringLiteral("6B/Basura/record.jsonl")))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(tree.folder(QStringLiteral("6B/Roto/record.jsonl")))) << run.err.toStdString();

    const std::vector<QStringList> rows = rowsOf(csv);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (QStringList{"Alumno", "Juego de palabras", "Palabra", "Estado", "Partidas", "Fallos",
                                    "Elegidos en su lugar"}));
    const qsizetype words =
        quiz::kQuestionCount + kColours.words.size() + kFruit.words.size() - 1;  // no one met "pear"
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
    for (const QString &p : pupils) EXPECT_EQ(rowsOfPupil.value(p), words) << p.toStdString();

    // Each pupil's state and misses of each word, as the child's report has them.
    for (const QString &p : pupils) {
        const std::vector<record::Game> games = gamesOf(p);
        const auto animals = practice::standings(practice::Names::animals().gamesOf(games));
        const practice::Names colours = practice::Names::ofSet(kColours.id, kColours.words);
        const std::vector<practice::Standing> ofColours = practice::standings(colours.gamesOf(games), colours);
        for (size_t i = 1; i < rows.size(); ++i) {
            const QStringList &row = rows[i];
            if (row[0] != p && row[0] != QLatin1Char('\'') + p) continue;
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
    const auto rowFor = [&](const QString &pupil, const QString &word) {
        for (const QStringList &row : rows)
            if ((row[0] == pupil || row[0] == QLatin1Char('\'') + pupil) && row[2] == word) return row;
        return QStringList();
    };
    EXPECT_EQ(rowFor(odd, animal(1)).value(0), QLatin1Char('\'') + odd);
    EXPECT_EQ(rowFor(odd, animal(1)).value(6), "<i> (1)");
    EXPECT_EQ(rowFor(QStringLiteral("Alumno 03"), QStringLiteral("red")).value(3), "Aprendiendo");
    EXPECT_EQ(rowFor(QStringLiteral("Alumno 03"), QStringLiteral("blue")).value(6), "red (1)");
    EXPECT_EQ(rowFor(QStringLiteral("Nuevo"), animal(1)).value(3), stateWord(practice::State::NotYet));

    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("=HYPERLINK(&quot;x&quot;) &lt;b&gt;Jo&#39;s&lt;/b&gt;")));
    EXPECT_FALSE(html.contains(QLatin1String("<b>Jo")));
    EXPECT_TRUE(html.contains(QLatin1String("los nombres de los alumnos")));
    EXPECT_TRUE(html.contains(tree.folder(QStringLiteral("6B/Basura/record.jsonl"))));
}

TEST_F(ClassProgram, DatesAndASetNarrowTheTable)
{
    const QString csv = tree.folder(QStringLiteral("colores.csv"));
    const Ran run = ondileta({QStringLiteral("--class"), tree.folder(QStringLiteral("6B")),
                              QStringLiteral("--csv=") + csv, QStringLiteral("--set=Los colores"),
                              QStringLiteral("--since=2026-03-20"), QStringLiteral("--until=2026-03-20")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const std::vector<QStringList> rows = rowsOf(csv);
    ASSERT_EQ(qsizetype(rows.size()), 1 + 25 * kColours.words.size()) << "every pupil, the colours alone";
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][1], kColours.title);
        // The colours were played on the 20th by every third pupil, once each.
        const bool played = rows[i][0].startsWith(QLatin1String("Alumno ")) && rows[i][0].mid(7).toInt() % 3 == 0;
        EXPECT_EQ(rows[i][4], played ? "1" : "0") << rows[i].join(QLatin1Char(',')).toStdString();
    }

    const Ran none = ondileta({QStringLiteral("--class"), tree.folder(QStringLiteral("6B")),
                               QStringLiteral("--csv=") + csv, QStringLiteral("--set=Los planetas")});
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.err.contains(QLatin1String("Los planetas"))) << none.err.toStdString();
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
    const Ran run = ondileta({QStringLiteral("--class"), QStringLiteral("--csv=") + kept},
                             {{QStringLiteral("XDG_CONFIG_HOME"), config.path()}});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_EQ(ondileta({QStringLiteral("--class"), tree.folder(QStringLiteral("6B")), QStringLiteral("--csv=") + given})
                  .status,
              0);
    EXPECT_EQ(rowsOf(kept), rowsOf(given));
}

TEST(ClassProgramProgress, ABigTreeSaysHowFarTheReadingHasGone)
{
    ClassTree tree;
    for (int n = 0; n < 120; ++n) {
        const QString folder = tree.folder(QStringLiteral("p%1").arg(n));
        QDir().mkpath(folder);
        QFile record(QDir(folder).filePath(QStringLiteral("record.jsonl")));
        record.open(QIODevice::WriteOnly);
        // A few that are no records, never read a second time: the reading still comes to its end.
        if (n % 40 == 0) record.write("not a record\n");
    }
    const Ran run = ondileta(
        {QStringLiteral("--class"), tree.root(), QStringLiteral("--csv=") + tree.folder(QStringLiteral("t.csv"))});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("leyendo los registros de la clase: 100 %"))) << run.err.toStdString();
    EXPECT_LE(run.err.count(QLatin1String("leyendo")), 11) << "a line at each tenth, where it is no terminal";
    EXPECT_EQ(run.err.count(QLatin1String("no se lee")), 3) << run.err.toStdString();
}

}  // namespace
