// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A practice round in the real window: from J U G A R straight to its first picture, each picture
// as the usual game shows it, a missed name back at its places, its record marked as practice.
#include "printers.h"
#include "formfixture.h"
#include "record/childfiles.h"
#include "record/recordreader.h"
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;

// What the child sees of a question: its picture, and each name's caption and box.
struct Seen {
    QString picture;
    int pictureTop = 0;
    QString names[3];
    QRect boxes[3];
    bool autoSize = false;
    bool operator==(const Seen &) const = default;
};

void PrintTo(const Seen &s, std::ostream *os)
{
    *os << s.picture.toStdString() << " at " << s.pictureTop;
    for (int i = 0; i < 3; ++i)
        *os << ", " << s.names[i].toStdString() << " " << s.boxes[i].width() << "x" << s.boxes[i].height() << "+"
            << s.boxes[i].x() << "+" << s.boxes[i].y();
    *os << (s.autoSize ? " (r1 sized by its caption)" : "");
}

class PracticeWindowTest : public FormTest {
protected:
    // The one picture on the sail, by its control's name ("Image12"), and the names as they stand.
    Seen seen()
    {
        Seen s;
        for (int n = 1; n <= quiz::kQuestionCount; ++n) {
            forms::PictureBox &p = form1->picture(QStringLiteral("Image%1").arg(n));
            if (!p.visible()) continue;
            EXPECT_TRUE(s.picture.isEmpty()) << "two pictures at once";
            s.picture = QStringLiteral("Image%1").arg(n);
            s.pictureTop = p.top();
        }
        forms::Label *names[] = {c().r1, c().r2, c().r3};
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(names[i]->visible());
            s.names[i] = names[i]->caption();
            s.boxes[i] = QRect(names[i]->left(), names[i]->top(), names[i]->width(), names[i]->height());
        }
        s.autoSize = c().r1->autoSize();
        return s;
    }
    // The round played through the window, with `misses` wrong names clicked at the positions given
    // (1 is the first picture); what was seen at each picture.
    std::vector<Seen> play(const std::map<int, int> &misses = {})
    {
        std::vector<Seen> out;
        for (int at = 1; !c().Label10->visible() && at <= 40; ++at) {
            out.push_back(seen());
            const auto m = misses.find(at);
            for (int i = 0; m != misses.end() && i < m->second; ++i) click(i % 2 ? *c().r3 : *c().r2);
            click(*c().r1);
        }
        return out;
    }
    // The usual game, as seen at each of its 35 questions, in a window of its own.
    std::vector<Seen> usualGame()
    {
        std::unique_ptr<game::Form1> mine = std::move(form1);
        form1 = std::make_unique<game::Form1>();
        form1->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window()));
        openQuiz();
        const std::vector<Seen> out = play();
        form1 = std::move(mine);
        return out;
    }
};

TEST_F(PracticeWindowTest, JugarGoesStraightToTheRoundsFirstPictureAndEachIsAsInTheUsualGame)
{
    const std::vector<Seen> usual = usualGame();
    ASSERT_EQ(usual.size(), size_t(quiz::kQuestionCount));
    // Every change of r1's size in the table comes out of its order here: Hippopotamus sized by its
    // caption, then names after the questions that set r1's width, and before them.
    const std::vector<int> chosen{17, 3, 12, 33, 10, 34, 1, 19};
    form1->awaitPractice();
    form1->practise(chosen);
    click(*c().Label4);
    for (forms::Label *line : c().Label5) EXPECT_FALSE(line->visible()) << "no story";
    EXPECT_FALSE(c().Label2->visible());
    EXPECT_FALSE(c().Label1->visible());
    EXPECT_TRUE(c().aciertos->visible() && c().fallos->visible());
    const std::vector<Seen> round = play();
    ASSERT_EQ(round.size(), chosen.size());
    for (size_t i = 0; i < chosen.size(); ++i)
        EXPECT_EQ(round[i], usual[size_t(chosen[i] - 1)]) << "picture " << i + 1 << ", question " << chosen[i];
    EXPECT_TRUE(c().Label10->visible()) << "F i n";
    EXPECT_EQ(c().aciertos->caption(), "8");
    EXPECT_EQ(c().fallos->caption(), "0");
}

TEST_F(PracticeWindowTest, AMissedNameComesBackAfterOnePictureAndAgainAfterThreeMore)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    form1->record().keepFor(QStringLiteral("Ana"), home.path());
    std::vector<int> said;
    form1->moments().listen({.questionShown = [&](int q) { said.push_back(q); }});
    form1->awaitPractice();
    form1->practise({4, 8, 15, 16, 23});
    click(*c().Label4);
    const std::vector<Seen> round = play({{1, 2}, {3, 1}});
    // Question 4 missed twice at its first showing: back after one picture and after three more;
    // missed again at its return, it comes back no more often.
    const std::vector<int> shown{4, 8, 4, 15, 16, 23, 4};
    ASSERT_EQ(round.size(), shown.size());
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(round[i].picture, QStringLiteral("Image%1").arg(shown[i]));
    EXPECT_EQ(said, shown) << "each picture's question is the moment said";
    EXPECT_EQ(form1->practiceRound()->pictures(), shown);
    EXPECT_TRUE(c().Label10->visible());
    EXPECT_EQ(c().aciertos->caption(), "7");
    EXPECT_EQ(c().fallos->caption(), "3");

    ASSERT_TRUE(form1->record().writer() && form1->record().writer()->drain(10s));
    QFile file(QDir(home.path()).filePath(record::recordFileName(QStringLiteral("Ana"))));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), qsizetype(shown.size() + 3));  // start, an answer a picture, end, and the last newline
    for (qsizetype i = 0; i <= qsizetype(shown.size()); ++i)
        EXPECT_TRUE(lines[i].contains("\"practice\":true")) << lines[i].toStdString();
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_TRUE(lines[qsizetype(i + 1)].contains(QByteArray("\"question\":") + QByteArray::number(shown[i]) + ","))
            << lines[qsizetype(i + 1)].toStdString();
    const record::Reading r = record::readRecordData(lines.join('\n'));
    ASSERT_EQ(r.games.size(), 1u);
    EXPECT_TRUE(r.games[0].practice);
    EXPECT_TRUE(r.games[0].finished);
    // Every showing is an answer, each with its own misses.
    const std::vector<int> misses{2, 0, 1, 0, 0, 0, 0};
    ASSERT_EQ(r.games[0].answers.size(), shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(r.games[0].answers[i].question, shown[i]) << "picture " << i + 1;
        EXPECT_EQ(r.games[0].answers[i].misses, misses[i]) << "picture " << i + 1;
    }
}

TEST_F(PracticeWindowTest, JugarWaitsForTheChoiceAndWithNoneChosenTheUsualGameStarts)
{
    form1->awaitPractice();
    click(*c().Label4);
    EXPECT_TRUE(c().Label1->visible()) << "the title waits for the choice";
    EXPECT_FALSE(c().Label5[0]->visible());
    form1->practise({});
    EXPECT_TRUE(c().Label5[0]->visible()) << "the click kept opens the story, as in the usual game";
    click(*c().Label2);
    const Seen first = seen();
    EXPECT_EQ(first, usualGame()[0]);
    EXPECT_EQ(form1->practiceRound(), nullptr);

    form1 = std::make_unique<game::Form1>();
    form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    form1->awaitPractice();
    click(*c().Label4);
    form1->practise({30});
    EXPECT_EQ(seen().picture, "Image30") << "the click kept opens the round";
}

}  // namespace
