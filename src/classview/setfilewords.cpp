// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A set's columns put in its file's order, every figure kept to its word.
#include "classview/setfilewords.h"
#include <QSet>
#include <algorithm>

namespace classview {

namespace {
// `from[i]` is the column that new column i was, or -1 for a word no pupil met.
template <typename T> void reorder(std::vector<T> &v, const std::vector<qsizetype> &from)
{
    std::vector<T> had = std::move(v);
    v.assign(from.size(), T{});
    for (size_t i = 0; i < from.size(); ++i)
        if (from[i] >= 0 && size_t(from[i]) < had.size()) v[i] = std::move(had[size_t(from[i])]);
}
}  // namespace

void addSetFileWords(ClassFigures &figures, const QHash<QUuid, QStringList> &files)
{
    for (size_t s = 0; s < figures.sets.size(); ++s) {
        ClassSet &set = figures.sets[s];
        if (set.id.isNull()) continue;
        const auto file = files.constFind(set.id);
        if (file == files.constEnd()) {
            set.fileMissing = true;
            continue;
        }
        // A set's words are one word whatever their capitals, as the records are read.
        QHash<QString, qsizetype> met;
        for (qsizetype w = 0; w < set.words.size(); ++w) met.insert(set.words[w].toCaseFolded(), w);
        std::vector<qsizetype> from;
        QStringList words;
        QSet<QString> placed;
        QSet<qsizetype> kept;
        for (const QString &word : *file) {
            const QString key = word.toCaseFolded();
            if (placed.contains(key)) continue;
            placed.insert(key);
            const qsizetype was = met.value(key, -1);
            from.push_back(was);
            words.append(was >= 0 ? set.words[was] : word);
            if (was >= 0) kept.insert(was);
        }
        for (qsizetype w = 0; w < set.words.size(); ++w)
            if (!kept.contains(w)) {
                from.push_back(w);
                words.append(set.words[w]);
            }
        set.words = words;
        reorder(figures.totals[s], from);
        for (Pupil &p : figures.pupils)
            if (s < p.words.size() && !p.words[s].empty()) reorder(p.words[s], from);
        for (MostMissed &m : figures.mostMissed)
            if (m.set == s) m.word = qsizetype(std::find(from.begin(), from.end(), m.word) - from.begin());
    }
}

}  // namespace classview
