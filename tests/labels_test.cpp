// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The labels' look: pointers, tool-tips, and texts that fit their labels in the font in use.
#include "printers.h"
#include "formfixture.h"
#include "forms/formwidget.h"
#include "forms/labelfont.h"
#include "forms/picturewidget.h"
#include "game/inventory.h"
#include "questiontable.h"
#include "quiz/questions.h"
#include <QFontMetrics>

namespace {

TEST_F(FormTest, TheHandShowsOverTheEightClickableLabelsOnly)
{
    const QSet<QString> clickable{"Label2", "Label4", "Label8", "Label9(0)", "Label9(1)", "r1", "r2", "r3"};
    for (QWidget *w : top()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QCursor cursor = w->cursor();
        if (clickable.contains(w->objectName())) {
            EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << w->objectName().toStdString();
            EXPECT_EQ(cursor.hotSpot(), QPoint(16, 16)) << w->objectName().toStdString();
            EXPECT_EQ(cursor.pixmap().deviceIndependentSize(), QSizeF(32, 32));
        } else {
            EXPECT_EQ(cursor.shape(), Qt::ArrowCursor) << w->objectName().toStdString();
        }
    }
    EXPECT_EQ(top()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FormTest, TheMarksCarryTheirToolTips)
{
    const struct {
        const char *name, *tip;
    } tips[] = {{"Label8", " Salir "}, {"Label9(0)", " Minimizar "}, {"Label9(1)", " Minimizar "}};
    for (const auto &t : tips) EXPECT_EQ(top()->findChild<QWidget *>(t.name)->toolTip(), t.tip);
}

TEST_F(FormTest, TheWindowIsNamedAndCarriesItsIconAndPicture)
{
    EXPECT_EQ(top()->windowTitle(), "Ondileta");
    EXPECT_FALSE(top()->windowIcon().isNull());
    EXPECT_TRUE(top()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(top()->windowType(), Qt::Window);  // a normal window, with its taskbar entry
    EXPECT_EQ(top()->size(), QSize(610, 504));
}

int pixelsWide(const char *name, int index, const QString &text)
{
    for (const game::ControlRow &row : game::inventory())
        if (QString(row.name) == name && row.index == index) {
            EXPECT_GT(row.font.points, 0) << name;
            return QFontMetrics(forms::labelFont(row.font)).horizontalAdvance(text);
        }
    ADD_FAILURE() << "no control " << name;
    return 0;
}

// Each text on one line within its label, in the face the labels are drawn in.
TEST(LabelTexts, EveryTextFitsItsLabelOnOneLine)
{
    for (const game::ControlRow &row : game::inventory()) {
        if (row.kind != game::ControlKind::Label || row.font.points <= 0) continue;
        const QString caption = QString::fromUtf8(row.caption);
        EXPECT_LE(pixelsWide(row.name, row.index, caption), forms::twipsToPixelsX(row.width))
            << row.name << "(" << row.index << ") \"" << row.caption << "\" in "
            << forms::labelFontFamily().toStdString();
    }
    for (const char *n : {"Aciertos", "Fallos"}) EXPECT_LE(pixelsWide("Label6", -1, n), 49) << n;
}

TEST(LabelTexts, EveryAnswerNameFitsItsLabel)
{
    // r1's width in each question, and where it sizes itself to its name, as the tests' own
    // table gives them; the names that size their label to themselves still stay on the sail.
    const auto table = quiz::questions();
    for (int n = 1; n <= quiz::kQuestionCount; ++n) {
        const quiz::Question &q = table[n - 1];
        const expected::Question &designed = expected::kQuestions[size_t(n - 1)];
        if (designed.r1AutoSize) EXPECT_LE(pixelsWide("r1", -1, q.right), 200) << q.right;
        else EXPECT_LE(pixelsWide("r1", -1, q.right), forms::twipsToPixelsX(designed.r1Width)) << q.right;
        for (const char *wrong : {q.wrong2, q.wrong3})
            EXPECT_LE(pixelsWide("r2", -1, wrong), forms::twipsToPixelsX(1515)) << wrong;
    }
}

}  // namespace

namespace {

// On a screen with more device pixels than pixels, the pictures come from their larger renders
// and keep their size in pixels.
TEST_F(FormTest, PicturesMatchTheScreensDevicePixels)
{
    const qreal expected = top()->devicePixelRatioF() > 1 ? 2.0 : 1.0;
    const auto *form = static_cast<forms::FormWidget *>(top());
    EXPECT_EQ(form->picture().devicePixelRatio(), expected);
    EXPECT_EQ(form->picture().deviceIndependentSize(), QSizeF(610, 504));
    openQuiz();
    const auto *bear = static_cast<forms::PictureWidget *>(top()->findChild<QWidget *>("Image1"));
    EXPECT_EQ(bear->image().devicePixelRatio(), expected);
    EXPECT_EQ(bear->image().deviceIndependentSize(), QSizeF(111, 87));
}

}  // namespace
