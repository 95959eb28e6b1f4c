// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An answer matched to its name: the animals' by number, a set's by its written word.
#include "practice/names.h"
#include "quiz/questions.h"
#include "record/recordline.h"
#include <QHash>
#include <algorithm>

namespace practice {

Names Names::animals()
{
    Names n;
    n.count_ = quiz::kQuestionCount;
    return n;
}

// Folding here and in indexOf makes the match blind to case; a word's place in `written` becomes
// its index, and a repeated word counts twice though only its first place is ever found.
Names Names::ofSet(const QUuid &id, const QStringList &written)
{
    Names n;
    n.animals_ = false;
    n.set_ = id;
    for (const QString &w : written) n.folded_.append(w.toCaseFolded());
    n.count_ = int(n.folded_.size());
    return n;
}

std::vector<record::Game> Names::gamesOf(const std::vector<record::Game> &games) const
{
    std::vector<record::Game> out;
    // A set with no id would take the animals' games for its own.
    if (!animals_ && set_.isNull()) return out;
    std::copy_if(games.begin(), games.end(), std::back_inserter(out),
                 [this](const record::Game &g) { return g.set == set_; });
    return out;
}

// Animals go by number alone, from 1: question 1 gives 0, while 0 or count_ + 1 gives -1. A set's
// answer goes by its folded name, whatever its question number, and gives -1 when the name is not
// among the words.
int Names::indexOf(const record::Answer &answer) const
{
    if (animals_) return answer.question >= 1 && answer.question <= count_ ? answer.question - 1 : -1;
    return int(folded_.indexOf(answer.name.toCaseFolded()));
}

QStringList wordsPlayed(const std::vector<record::Game> &games, const QUuid &set)
{
    struct Word {
        QString written;
        int question;
    };
    std::vector<Word> words;
    // Holds positions in `words`, not pointers, which would dangle when the vector grows.
    QHash<QString, size_t> byFolded;
    for (const record::Game &g : games) {
        if (set.isNull() || g.set != set) continue;
        for (const record::Answer &a : g.answers) {
            const QString folded = a.name.toCaseFolded();
            const auto at = byFolded.constFind(folded);
            if (at == byFolded.constEnd()) {
                byFolded.insert(folded, words.size());
                words.push_back(Word{a.name, a.question});
            } else {
                // The last answer read wins: "Casa" at question 3, then "CASA" at 1, leaves one
                // entry, "CASA" at 1.
                words[*at].written = a.name;
                words[*at].question = a.question;
            }
        }
    }
    // Stable, so words that share a question number stay in the order first met.
    std::stable_sort(words.begin(), words.end(), [](const Word &a, const Word &b) { return a.question < b.question; });
    QStringList out;
    for (const Word &w : words) out.append(w.written);
    return out;
}

int mostQuestions(const record::Game &game) { return game.set.isNull() ? quiz::kQuestionCount : record::kMostSetWords; }

}  // namespace practice
