// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Screen changes: each hides and parks the old screen's controls and shows the new one's.
#include "quiz/screens.h"
#include "quiz/questions.h"

namespace quiz {

void Label4_Click(Controls &c)
{
    c.Label4->setVisible(false);
    c.Label1->setVisible(false);
    c.Label1->setTop(kParkedTop);
    c.Label11->setVisible(false);
    c.Label11->setTop(kParkedTop);
    for (forms::Label *line : c.Label5) line->setVisible(true);
    c.Label4->setTop(kParkedTop);
    c.Label2->setVisible(true);
}

void Label2_Click(Controls &c)
{
    c.Label2->setVisible(false);
    for (int i = 0; i < 5; ++i) {
        c.Label5[i]->setVisible(false);
        c.Label3[i]->setVisible(false);
        c.Label5[i]->setTop(kParkedTop);
        c.Label3[i]->setTop(kParkedTop);
    }
    showQuestion(c, 1);
    c.r1->setVisible(true);
    c.r2->setVisible(true);
    c.r3->setVisible(true);
    c.Label6->setVisible(true);
    c.Label7->setVisible(true);
    c.aciertos->setVisible(true);
    c.fallos->setVisible(true);
    c.Label2->setTop(kParkedTop);
}

}  // namespace quiz
