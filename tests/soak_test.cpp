// A long run of random presses over the window, with the game's rules checked after each one.
#include "formfixture.h"
#include <random>

namespace {

enum class Screen { Title, Story, Quiz, End };

class Soak : public FormTest {
protected:
    Screen screen() const
    {
        if (c().Label10->visible()) return Screen::End;
        if (c().Label6->visible()) return Screen::Quiz;
        if (c().Label2->visible()) return Screen::Story;
        return Screen::Title;
    }

    QSet<QString> expectedVisible(Screen s) const
    {
        QSet<QString> names{"Label8", "Label9(0)", "Label9(1)"};
        const QStringList letters{"Label3(0)", "Label3(1)", "Label3(2)", "Label3(3)", "Label3(4)"};
        const QStringList story{"Label5(0)", "Label5(1)", "Label5(2)", "Label5(3)", "Label5(4)"};
        const QStringList score{"Label6", "Label7", "aciertos", "fallos"};
        switch (s) {
        case Screen::Title: names += QSet<QString>{"Label1", "Label11", "Label4"}; names += QSet<QString>(letters.begin(), letters.end()); break;
        case Screen::Story: names += "Label2"; names += QSet<QString>(letters.begin(), letters.end()); names += QSet<QString>(story.begin(), story.end()); break;
        case Screen::Quiz:
            names += QSet<QString>{"r1", "r2", "r3"};
            names += QSet<QString>(score.begin(), score.end());
            names += QStringLiteral("Image%1").arg(c().contador->caption().toInt());
            break;
        case Screen::End: names += "Label10"; names += QSet<QString>(score.begin(), score.end()); break;
        }
        return names;
    }
};

TEST_F(Soak, AHundredThousandRandomPressesKeepTheGameWhole)
{
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> xs(0, 609), ys(0, 503), buttons(0, 2);
    const Qt::MouseButton kinds[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    int games = 0, hits = 0, misses = 0, question = 1;
    Screen last = Screen::Title;
    for (int press = 0; press < 100000; ++press) {
        const QPoint at(xs(random), ys(random));
        click(at, kinds[buttons(random)]);
        if (form1->form().windowState() == forms::Minimised) top()->showNormal();
        ended = false;  // the exit mark was pressed: the run goes on as if the game were started anew

        const Screen now = screen();
        ASSERT_GE(static_cast<int>(now), static_cast<int>(last)) << "no way back, press " << press;
        ASSERT_EQ(visibleControls(), expectedVisible(now)) << "press " << press << " at " << at.x() << "," << at.y();
        const int a = c().aciertos->caption().toInt(), f = c().fallos->caption().toInt(),
                  n = c().contador->caption().toInt();
        ASSERT_GE(a, hits);
        ASSERT_GE(f, misses);
        ASSERT_GE(n, question);
        ASSERT_LE(a + f, hits + misses + 1) << "one press counts once at most";
        if (now == Screen::Quiz) {
            ASSERT_EQ(n, a + 1);
        }
        hits = a, misses = f, question = n, last = now;

        if (now == Screen::End) {
            ASSERT_EQ(a, 35);
            ASSERT_EQ(n, 35);
            ++games;
            form1 = std::make_unique<app::Form1>();
            form1->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
            hits = misses = 0, question = 1, last = Screen::Title;
        }
    }
    EXPECT_GT(games, 0) << "the random presses played at least one whole game";
}

}  // namespace
