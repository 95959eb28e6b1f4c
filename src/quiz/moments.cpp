// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Each moment handed to its listeners in turn.
#include "quiz/moments.h"

namespace quiz {

void Moments::quizOpened() const
{
    for (const Listener &l : listeners_)
        if (l.quizOpened) l.quizOpened();
}

void Moments::questionShown(int question)
{
    question_ = question;
    for (const Listener &l : listeners_)
        if (l.questionShown) l.questionShown(question);
}

void Moments::chosen(const Choice &choice) const
{
    for (const Listener &l : listeners_)
        if (l.chosen) l.chosen(choice);
}

void Moments::ended()
{
    question_ = 0;
    for (const Listener &l : listeners_)
        if (l.ended) l.ended();
}

}  // namespace quiz
