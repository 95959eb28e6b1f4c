// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The table written cell by cell, every cell quoted, so that no name can move a column or be run.
#include "classview/classtable.h"
#include "language/text.h"

namespace classview {

QString stateText(practice::State state)
{
    switch (state) {
    case practice::State::Known: return language::tr("report", "La sabe");
    case practice::State::Learning: return language::tr("report", "Aprendiendo");
    case practice::State::NotYet: break;
    }
    return language::tr("report", "A\u00fan no ha salido");
}

QString stateLetter(practice::State state)
{
    switch (state) {
    // Translators: the letter for "La sabe" in each cell of the class's grid, printed beside its colour.
    case practice::State::Known: return language::tr("class", "S");
    // Translators: the letter for "Aprendiendo" in each cell of the class's grid.
    case practice::State::Learning: return language::tr("class", "A");
    case practice::State::NotYet: break;
    }
    // Translators: the letter for "Aún no ha salido" in each cell of the class's grid.
    return language::tr("class", "N");
}

QString csvCell(const QString &text)
{
    QString cell = text;
    static const QString risky = QStringLiteral("=+-@\t\r");
    if (!cell.isEmpty() && risky.contains(cell.front())) cell.prepend(QLatin1Char('\''));
    cell.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

namespace {
QByteArray row(const QStringList &cells)
{
    QStringList quoted;
    for (const QString &c : cells) quoted.append(csvCell(c));
    return quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

QString takenText(const Taken &taken)
{
    QStringList parts;
    for (const auto &[name, count] : taken) parts.append(QStringLiteral("%1 (%2)").arg(name).arg(count));
    return parts.join(QLatin1String("; "));
}

// Each row as UTF-8, in turn, to `take`.
template <typename Take> void rows(const ClassFigures &figures, Take &&take)
{
    take(row({language::tr("class", "Alumno"), language::tr("class", "Juego de palabras"),
              language::tr("class", "Palabra"), language::tr("class", "Estado"), language::tr("report", "Partidas"),
              language::tr("class", "Fallos"), language::tr("class", "Elegidos en su lugar")}));
    for (const Pupil &p : figures.pupils)
        for (size_t s = 0; s < figures.sets.size(); ++s) {
            const ClassSet &set = figures.sets[s];
            for (qsizetype w = 0; w < set.words.size(); ++w) {
                const PupilWord word = p.word(s, w);
                take(row({p.name, set.title, set.words[w], stateText(word.state), QString::number(word.games),
                          QString::number(word.misses), takenText(word.taken)}));
            }
        }
}
}  // namespace

// The rows are measured first and then written into a buffer of their size: a thousand pupils'
// table is 10 MB, which as one string and its conversion, or as a buffer growing, would be held
// two to five times over.
QByteArray classTable(const ClassFigures &figures)
{
    const QByteArray mark("\xEF\xBB\xBF");
    qsizetype size = mark.size();
    rows(figures, [&size](const QByteArray &line) { size += line.size(); });
    QByteArray out;
    out.reserve(size);
    out += mark;
    rows(figures, [&out](const QByteArray &line) { out += line; });
    return out;
}

}  // namespace classview
