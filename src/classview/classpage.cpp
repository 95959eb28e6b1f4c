// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page as the child's report writes its own: inline CSS, no script, nothing loaded from
// anywhere, and every text of a record escaped.
#include "classview/classpage.h"
#include "classview/classtable.h"
#include "language/text.h"
#include "report/escape.h"
#include <QTimeZone>
#include <functional>

namespace classview {

namespace {
using report::escaped;

// A state's colour and its letter beside it, so that the grid reads on paper printed in black.
const char *kStyle = R"(
:root { color-scheme: light; }
body { font-family: sans-serif; color: #222; background: #fff; margin: 16px; }
h1 { font-size: 24px; margin: 0 0 8px; }
h2 { font-size: 19px; margin: 24px 0 8px; }
.privacy { font-size: 14px; padding: 8px 10px; background: #fff4d6; border-left: 4px solid #c7641a; }
.scroll { overflow-x: auto; max-width: 100%; }
table { border-collapse: collapse; font-size: 13px; }
th, td { border: 1px solid #bbb; padding: 2px 4px; }
th { background: #f3f3f3; font-weight: bold; }
th.pupil, td.pupil { text-align: left; position: sticky; left: 0; background: #fff; min-width: 6em; max-width: 12em; overflow-wrap: break-word; }
thead th.word { writing-mode: vertical-rl; transform: rotate(180deg); white-space: nowrap; font-weight: normal; }
td.cell { text-align: center; font-weight: bold; min-width: 1.4em; }
.known { background: #1e7b45; color: #fff; }
.learning { background: #c7641a; color: #fff; }
.notyet { background: #e5e7eb; color: #444; }
td.number { text-align: right; }
.legend { list-style: none; padding: 0; font-size: 14px; }
.legend li { margin: 3px 0; }
.legend span { display: inline-block; min-width: 1.4em; text-align: center; font-weight: bold; border: 1px solid #bbb; }
.missed li { margin: 4px 0; overflow-wrap: anywhere; }
.unread li { overflow-wrap: anywhere; }
.empty { font-size: 16px; padding: 10px; background: #f3f3f3; }
.nofile { font-size: 14px; margin: 0 0 8px; }
footer { margin-top: 24px; font-size: 12px; color: #555; }
@page { size: A4 landscape; margin: 10mm; }
@media print {
  body { margin: 0; font-size: 9pt; }
  .scroll { overflow: visible; }
  table { font-size: 7.5pt; }
  th.pupil, td.pupil { position: static; }
  .known, .learning, .notyet, .privacy { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  section, table { break-inside: auto; }
  tr { break-inside: avoid; }
  h2 { break-after: avoid; }
}
)";

// Translators: a date and time as Qt writes them (dd day, MM month, yyyy year, HH:mm time).
QString dateAndTime() { return language::tr("report", "dd/MM/yyyy, HH:mm"); }
// The days since and until in the narrowing line carry no time, so they have a format of their
// own, without the hour that dateAndTime() gives.
QString dateOnly() { return language::tr("class", "dd/MM/yyyy"); }

// Gives the CSS class that colours a state. The strings must match the .known, .learning and
// .notyet selectors in kStyle; a name changed in one place only leaves the cells and the legend
// without colour.
const char *classOf(practice::State s)
{
    // With no default case, a compiler that checks switches over enums can point here when a state
    // is added; until it is handled, such a state falls through to "notyet".
    switch (s) {
    case practice::State::Known: return "known";
    case practice::State::Learning: return "learning";
    case practice::State::NotYet: break;
    }
    return "notyet";
}

// Works from UTC milliseconds plus the offset in seconds, so the hour shown doesn't depend on the
// time zone of the computer making the page. For example, lastMs 1767607200000 (10:00 UTC on 5
// January 2026) with lastOffset 3600 reads 05/01/2026, 11:00.
QString lastGame(const Pupil &p)
{
    // Zero stands for no game at all, and without this test it would be printed as a date in 1970.
    if (p.lastMs == 0) return language::tr("report", "ninguna");
    // As the game's clock said, in the offset it was written with.
    return QDateTime::fromMSecsSinceEpoch(p.lastMs, QTimeZone::utc())
        .toOffsetFromUtc(p.lastOffset)
        .toString(dateAndTime());
}

// Returns markup, with each name already escaped, so the caller must insert it as it is; escaping
// it again would show the span tags as text. The pairs {dog, 3} and {cat, 1} read as "dog (3), cat
// (1)" in the order given, and an empty list gives an empty string.
QString takenText(const Taken &taken)
{
    QStringList parts;
    for (const auto &[name, count] : taken)
        parts.append(QStringLiteral("<span lang=\"en\">%1</span> (%2)").arg(escaped(name)).arg(count));
    return parts.join(QLatin1String(", "));
}

// Each row of a table handed on as UTF-8 as soon as it is made.
using Take = std::function<void(const QByteArray &)>;

// Hands the table on in pieces and keeps none of them. classPage runs it twice, once to count
// bytes and once to write, so it must make the same bytes each time and change nothing outside
// itself.
void pupilsTable(const ClassFigures &f, const Take &take)
{
    QString h = QStringLiteral("<h2>%1</h2>\n<div class=\"scroll\"><table class=\"pupils\">\n<thead><tr>")
                    .arg(language::tr("class", "Alumnos"));
    for (const QString &head : {language::tr("class", "Alumno"), language::tr("report", "Partidas"),
                                language::tr("report", "Repasos"), language::tr("report", "\u00daltima partida"),
                                language::tr("report", "Nombres que sabe"), language::tr("class", "Para repasar hoy")})
        h += QStringLiteral("<th>%1</th>").arg(head);
    h += QStringLiteral("</tr></thead>\n<tbody>\n");
    take(h.toUtf8());
    // One row is made and converted at a time, so that however many pupils there are, only a
    // single row exists as a QString.
    for (const Pupil &p : f.pupils)
        take(QStringLiteral("<tr><td class=\"pupil\">%1</td><td class=\"number\">%2</td><td class=\"number\">%3</td>"
                            "<td>%4</td><td class=\"number\">%5</td><td class=\"number\">%6</td></tr>\n")
                 .arg(escaped(p.name))
                 .arg(p.games)
                 .arg(p.rounds)
                 .arg(lastGame(p))
                 .arg(p.known)
                 .arg(p.due)
                 .toUtf8());
    take("</tbody></table></div>\n");
}

// The index s must be valid in both f.sets and f.totals, and is also the first index of each
// pupil's words. Like pupilsTable, it is run twice and has to give the same bytes both times.
void setGrid(const ClassFigures &f, size_t s, const Take &take)
{
    const ClassSet &set = f.sets[s];
    QString h = QStringLiteral("<section class=\"set\">\n<h2>%1</h2>\n").arg(escaped(set.title));
    if (set.fileMissing)
        h += QStringLiteral("<p class=\"nofile\">%1</p>\n")
                 .arg(language::tr("class",
                                   "No se ha encontrado el archivo de este juego de palabras: solo salen las "
                                   "palabras que alg\u00fan alumno ha jugado."));
    // A set without words gets a sentence in place of a table with no columns. This way out closes
    // the section itself, since the closing tags at the end of the function are not reached.
    if (set.words.isEmpty())
        return take((h + QStringLiteral("<p class=\"empty\">%1</p>\n</section>\n")
                             .arg(language::tr("class", "Ning\u00fan alumno ha llegado a\u00fan a sus palabras.")))
                        .toUtf8());
    // A null id marks the animals, whose words are English on a page in another language, so their
    // headings say so, for instance to a screen reader. A teacher's set keeps the language of the
    // page.
    const QString lang = set.id.isNull() ? QStringLiteral(" lang=\"en\"") : QString();
    h += QStringLiteral("<div class=\"scroll\"><table class=\"grid\">\n<thead><tr><th class=\"pupil\">%1</th>")
             .arg(language::tr("class", "Alumno"));
    for (const QString &w : set.words) h += QStringLiteral("<th class=\"word\"%1>%2</th>").arg(lang, escaped(w));
    h += QStringLiteral("</tr></thead>\n<tbody>\n");
    take(h.toUtf8());
    for (const Pupil &p : f.pupils) {
        h = QStringLiteral("<tr><td class=\"pupil\">%1</td>").arg(escaped(p.name));
        // The loop runs over the set's words, not the pupil's, so that every row has as many cells
        // as the heading. If the set has 40 words and the pupil's list stops at 12, the last 28
        // cells are still drawn, as not yet out.
        for (qsizetype w = 0; w < set.words.size(); ++w) {
            // Asked through word() because the pupil's own list may be shorter than the set's;
            // indexing p.words directly could read past its end.
            const practice::State st = p.word(s, w).state;
            h += QStringLiteral("<td class=\"cell %1\" title=\"%2\">%3</td>")
                     .arg(QLatin1String(classOf(st)), escaped(stateText(st)), escaped(stateLetter(st)));
        }
        h += QStringLiteral("</tr>\n");
        take(h.toUtf8());
    }
    // The foot has one cell for each entry of f.totals[s], in the order of set.words. The two must
    // be of the same length, or the sums would stand under the wrong words.
    h = QStringLiteral("</tbody>\n<tfoot>\n<tr><th class=\"pupil\">%1</th>").arg(language::tr("class", "La saben"));
    for (const WordTotals &t : f.totals[s]) h += QStringLiteral("<td class=\"number\">%1</td>").arg(t.known);
    h += QStringLiteral("</tr>\n<tr><th class=\"pupil\">%1</th>").arg(language::tr("class", "Fallos de la clase"));
    for (const WordTotals &t : f.totals[s]) h += QStringLiteral("<td class=\"number\">%1</td>").arg(t.misses);
    // The last piece closes the table, its scrolling box and the section opened with the title.
    take((h + QStringLiteral("</tr>\n</tfoot></table></div>\n</section>\n")).toUtf8());
}

// Gives the whole list as one string, as it is short beside the grids. With nothing missed it is
// empty, so that no heading stands over an empty list. The ol numbers the words by their order in
// f.mostMissed, which is not sorted again here.
QString mostMissed(const ClassFigures &f)
{
    if (f.mostMissed.empty()) return {};
    QString h = QStringLiteral("<h2>%1</h2>\n<ol class=\"missed\">\n")
                    .arg(language::tr("class", "Las palabras que m\u00e1s falla la clase"));
    for (const MostMissed &m : f.mostMissed) {
        // m.set and m.word are positions in f.sets and in that set's words, so the figures must
        // reach the page with both lists in the order they had when mostMissed was filled.
        const ClassSet &set = f.sets[m.set];
        const QString lang = set.id.isNull() ? QStringLiteral(" lang=\"en\"") : QString();
        // The strings go in by a single arg call, which fills all the places at once; a word or
        // title that itself contains "%3" is therefore left as written.
        h += QStringLiteral("<li><strong%1>%2</strong> (%3): %4")
                 .arg(lang, escaped(set.words[m.word]), escaped(set.title),
                      language::tr("class", "%1 fallos").arg(m.misses));
        if (!m.taken.empty())
            h += QStringLiteral("; ") + language::tr("class", "eligen en su lugar %1").arg(takenText(m.taken));
        h += QStringLiteral("</li>\n");
    }
    return h + QStringLiteral("</ol>\n");
}
}  // namespace

// Builds the page as head, tables and tail, joined as UTF-8 bytes at the end. The narrowing is
// only put into words here; the figures must already have been narrowed by it.
QByteArray classPage(const ClassFigures &f, const Narrowing &narrowing, const QDateTime &made)
{
    // The policy lets the browser use the inline style and nothing else, so a script, image, font
    // or outside style sheet added to the page later would be blocked unless this line changes
    // too.
    QString h = QStringLiteral(
                    "<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
                    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                    "style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'\">\n"
                    "<meta name=\"referrer\" content=\"no-referrer\">\n"
                    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n")
                    .arg(language::tr("report", "es"));
    h += QStringLiteral("<title>%1</title>\n<style>").arg(language::tr("class", "Ondileta: la clase"));
    h += QString::fromUtf8(kStyle) + QStringLiteral("</style>\n</head>\n<body>\n");
    h += QStringLiteral("<h1>%1</h1>\n").arg(language::tr("class", "La clase en Ondileta"));
    h += QStringLiteral("<p class=\"privacy\">%1</p>\n")
             .arg(language::tr("class",
                               "Esta p\u00e1gina lleva los nombres de los alumnos: gu\u00e1rdala como cualquier "
                               "documento de la clase. Se ha hecho en este ordenador con los registros que hay en "
                               "\u00e9l, y no se env\u00eda nada a ning\u00fan sitio."));
    QStringList said{language::tr("class", "%1 alumnos, %2 registros le\u00eddos").arg(f.pupils.size()).arg(f.records)};
    // A null date is not valid, so an end left open adds no phrase. Both dates are days of the
    // games, not the day the page is made.
    if (narrowing.since.isValid())
        said.append(language::tr("class", "partidas desde el %1").arg(narrowing.since.toString(dateOnly())));
    if (narrowing.until.isValid())
        said.append(language::tr("class", "partidas hasta el %1").arg(narrowing.until.toString(dateOnly())));
    h += QStringLiteral("<p class=\"narrowing\">%1</p>\n").arg(escaped(said.join(QLatin1String("; "))));
    // Filled only when no set answered to the one asked for, so the reader learns why the page
    // shows no grid for it.
    if (!f.setAsked.isEmpty())
        h += QStringLiteral("<p class=\"empty\">%1</p>\n")
                 .arg(language::tr("class", "Ning\u00fan juego de palabras jugado se llama %1.")
                          .arg(escaped(f.setAsked)));

    h += QStringLiteral("<ul class=\"legend\">\n");
    // The legend takes class, letter and text from the same functions as the grid's cells, so the
    // two can't disagree.
    for (const practice::State st : {practice::State::Known, practice::State::Learning, practice::State::NotYet})
        h += QStringLiteral("<li><span class=\"%1\">%2</span> %3</li>\n")
                 .arg(QLatin1String(classOf(st)), escaped(stateLetter(st)), escaped(stateText(st)));
    h += QStringLiteral("</ul>\n");
    // The head is turned into bytes here, and h is then used afresh for what follows the tables:
    // the most missed words, the unread files and the footer.
    const QByteArray head = h.toUtf8();
    h = mostMissed(f);
    if (!f.unread.empty()) {
        h += QStringLiteral("<h2>%1</h2>\n<ul class=\"unread\">\n")
                 .arg(language::tr("class", "Registros que no se han podido leer del todo"));
        for (const Unread &u : f.unread)
            h += QStringLiteral("<li><code>%1</code>: %2</li>\n").arg(escaped(u.path), escaped(u.why));
        h += QStringLiteral("</ul>\n");
    }
    // The translated sentence carries its own code tags, so it goes in unescaped; a translation
    // has to keep them balanced.
    h += QStringLiteral("<footer>\n<p>%1</p>\n</footer>\n</body>\n</html>\n")
             .arg(language::tr("class", "Hecho el %1 con <code>ondileta --class</code>.")
                      .arg(made.toString(dateAndTime())));
    const QByteArray tail = h.toUtf8();

    // The tables are measured first and then written into a buffer of their size: a thousand
    // pupils' grids are a page of 7 MB, which as one string and its conversion, or as a buffer
    // growing, would be held two to four times over.
    const auto tables = [&f](const Take &take) {
        // The pupils' table first, then one grid for each set in the order of f.sets.
        pupilsTable(f, take);
        for (size_t s = 0; s < f.sets.size(); ++s) setGrid(f, s, take);
    };
    // Sizes are in UTF-8 bytes, not characters: "ú" counts as two. That is why the pieces are
    // converted before they are measured.
    qsizetype size = head.size() + tail.size();
    // The first run only adds up lengths, each piece being dropped as soon as it is counted.
    tables([&size](const QByteArray &piece) { size += piece.size(); });
    QByteArray out;
    // With the full size reserved, the appends below fill the buffer without moving it. Should the
    // second run give more bytes than the first, the page would still be whole, but the buffer
    // would have to grow.
    out.reserve(size);
    out += head;
    tables([&out](const QByteArray &piece) { out += piece; });
    out += tail;
    return out;
}

}  // namespace classview
