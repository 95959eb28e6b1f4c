// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the page: the pictures come from the game's own resources as data: URIs, the chart is
// inline SVG, the style inline CSS; a content security policy lets nothing else in.
#include "report/reportpage.h"
#include "language/text.h"
#include "pictures/animalpicture.h"
#include "practice/names.h"
#include "practice/schedule.h"
#include "practice/standing.h"
#include "quiz/questions.h"
#include "report/chart.h"
#include "report/escape.h"
#include "report/stillofgif.h"
#include <QFile>
#include <QUuid>
#include <algorithm>
#include <array>

namespace report {

namespace {
const char *kStyle = R"(
:root { color-scheme: light; }
body { font-family: sans-serif; color: #222; background: #fff; margin: 24px; overflow-wrap: anywhere; }
h1 { font-size: 26px; margin: 0 0 12px; }
h2 { font-size: 19px; margin: 26px 0 8px; }
h3 { font-size: 16px; margin: 18px 0 8px; }
.set { margin-top: 36px; border-top: 1px solid #ccc; }
.summary { display: flex; flex-wrap: wrap; gap: 10px 32px; margin: 0; }
.summary p { margin: 0; }
.summary .label { display: block; font-size: 13px; color: #555; }
.summary strong { font-size: 20px; }
.empty { font-size: 18px; padding: 12px; background: #f3f3f3; }
.chart .grid { stroke: #ddd; stroke-width: 1; }
.chart .axis { stroke: #888; stroke-width: 1; }
.chart .tick { font-size: 14px; fill: #555; }
.chart .line { fill: none; stroke: #1565c0; stroke-width: 2; }
.chart { display: block; max-width: 100%; height: auto; }
.game, .mark { fill: #d81b60; }
.unfinished { fill: #fff; stroke: #d81b60; stroke-width: 2; }
.chartkey { font-size: 14px; margin: 4px 0; }
.chartkey span { display: inline-block; margin-right: 18px; }
.key { vertical-align: middle; }
.legend { font-size: 14px; padding-left: 0; list-style: none; }
.legend li { margin: 4px 0; }
.legend .state { display: inline-block; padding: 2px 6px; }
.animals { display: grid; grid-template-columns: repeat(auto-fill, minmax(min(212px, 100%), 1fr)); gap: 10px; padding: 0; margin: 0; list-style: none; }
.animal { border: 1px solid #ccc; border-radius: 6px; padding: 4px; text-align: center; break-inside: avoid; }
.picture { display: flex; align-items: center; justify-content: center; max-width: 200px; height: 215px;
  margin: 0 auto; border: 2px solid #5b3a8e; background: #fff; }
.picture img { display: block; max-width: 100%; height: auto; }
.name { font-size: 17px; font-weight: bold; margin: 6px 0 4px; }
.state { display: block; padding: 3px 0; color: #fff; font-size: 14px; font-weight: bold; }
.known { background: #1e7b45; }
.learning { background: #c7641a; }
.notyet { background: #6b7280; }
.misses { font-size: 13px; color: #444; margin-top: 4px; }
.due { font-size: 13px; color: #444; }
.number { color: #777; font-size: 12px; }
footer { margin-top: 28px; font-size: 12px; color: #555; }
code { font-size: 12px; }
@page { size: A4; margin: 12mm; }
@media print {
  body { margin: 0; font-size: 10pt; }
  h1 { font-size: 18pt; }
  .chart { width: 100%; height: auto; }
  .animals { grid-template-columns: repeat(5, 1fr); gap: 2mm; }
  .animal { padding: 1mm; }
  .picture { width: auto; height: 28mm; border-width: 1px; }
  .picture img { max-width: 100%; max-height: 27mm; width: auto; height: auto; }
  .name { font-size: 10pt; margin: 1mm 0; }
  .state { font-size: 8.5pt; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  .misses, .due { font-size: 8pt; }
  h2 { break-after: avoid; }
}
)";

// The pictures, read once from the game's resources, each as its still, as the game shows it.
const std::array<QByteArray, quiz::kQuestionCount> &pictureUris()
{
    // A local static is filled on the first call, once even if threads meet there; later reports
    // in the same run reuse the encoded pictures.
    static const std::array<QByteArray, quiz::kQuestionCount> uris = [] {
        std::array<QByteArray, quiz::kQuestionCount> out;
        for (int n = 1; n <= quiz::kQuestionCount; ++n) {
            QFile f(pictures::animalPicture(n));
            // Pictures are numbered from 1 and the array from 0. One that cannot be opened leaves
            // its entry empty, and the page is still made, with an empty src for that animal.
            if (f.open(QIODevice::ReadOnly)) out[n - 1] = "data:image/gif;base64," + stillOfGif(f.readAll()).toBase64();
        }
        return out;
    }();
    return uris;
}

// Width and height of a GIF, from its screen descriptor, for the img element.
QString sizeOf(int n)
{
    // Opens the picture again but reads only its first ten bytes, which hold the signature, the
    // width and the height. If they cannot be had, the empty result leaves the img element without
    // size attributes.
    QFile f(pictures::animalPicture(n));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray head = f.read(10);
    if (head.size() < 10) return {};
    // GIF stores these numbers low byte first: bytes 0x40 0x01 give 64 + 256 = 320. The cast to
    // uchar matters where char is signed, as a byte of 0xC8 would otherwise count as -56 instead
    // of 200.
    const auto u = [&](int i) { return int(uchar(head[i])) | int(uchar(head[i + 1])) << 8; };
    // The leading space lets the result follow the closing quote of the attribute before it.
    return QStringLiteral(" width=\"%1\" height=\"%2\"").arg(u(6)).arg(u(8));
}

// Translators: a date and time as Qt writes them (dd day, MM month, yyyy year, HH:mm time).
QString dateAndTime() { return language::tr("report", "dd/MM/yyyy, HH:mm"); }
// As the game's clock said when it began, in the offset it was written with: not moved into
// the zone of the computer that reads it.
QString when(const record::Game &game) { return practice::begun(game).toString(dateAndTime()); }

struct StateText {
    // The CSS class, never translated, as the style sheet looks for it; text is what the reader
    // sees.
    const char *cls;
    QString text;
};
StateText textOf(practice::State s)
{
    // There is no default, so a compiler can warn when a state is added and not handled. NotYet
    // leaves the switch for the return below it.
    switch (s) {
    case practice::State::Known: return {"known", language::tr("report", "La sabe")};
    case practice::State::Learning: return {"learning", language::tr("report", "Aprendiendo")};
    case practice::State::NotYet: break;
    }
    return {"notyet", language::tr("report", "A\u00fan no ha salido")};
}

// When a name met is next due for practice.
QString dueText(int days)
{
    // A name overdue has a negative count and is shown as due today. One day has a text of its own
    // because the plural would not fit it.
    if (days <= 0) return language::tr("report", "Repasar hoy");
    if (days == 1) return language::tr("report", "Repasar dentro de 1 d\u00eda");
    return language::tr("report", "Repasar dentro de %1 d\u00edas").arg(days);
}

// The sets the record's games are of, in the order each was first played.
std::vector<QUuid> setsPlayed(const std::vector<record::Game> &games)
{
    // Games without a set are skipped, and practice rounds count as well as usual games. Games of
    // sets A, B, A give A, B, so the parts of the page keep their order as the record grows.
    std::vector<QUuid> out;
    for (const record::Game &g : games)
        if (!g.set.isNull() && std::find(out.begin(), out.end(), g.set) == out.end()) out.push_back(g.set);
    return out;
}

// The summary's games, rounds, last game and names known, closing the summary's block.
QString summaryRows(const std::vector<record::Game> &usual, const std::vector<record::Game> &rounds, int known,
                    int names)
{
    // The caller has opened the summary's div, and may have put rows of its own in it, as
    // reportPage() does with the player; the last row here closes it.
    QString h = QStringLiteral("<p><span class=\"label\">%1</span><strong>%2</strong></p>\n")
                    .arg(language::tr("report", "Partidas"))
                    .arg(usual.size());
    h += QStringLiteral("<p><span class=\"label\">%1</span><strong class=\"rounds\">%2</strong></p>\n")
             .arg(language::tr("report", "Repasos"))
             .arg(rounds.size());
    // The list runs from oldest to newest, so its back is the latest game. Practice rounds are not
    // looked at: a record with rounds alone still says there is no last game.
    h += QStringLiteral("<p><span class=\"label\">%1</span><strong>%2</strong></p>\n")
             .arg(language::tr("report", "\u00daltima partida"),
                  usual.empty() ? language::tr("report", "ninguna") : when(usual.back()));
    h += QStringLiteral("<p><span class=\"label\">%1</span><strong>%2</strong></p>\n</div>\n")
             .arg(language::tr("report", "Nombres que sabe"), language::tr("report", "%1 de %2").arg(known).arg(names));
    return h;
}

// A set's part of the page: its title, its games and rounds, and each word its games have played
// with its state and next day. The report has no set's file: the words are those of the record,
// written as their latest answer has them, and have no picture.
QString setPart(const std::vector<record::Game> &all, const QUuid &set, const QDateTime &made)
{
    // The order of this list is the order of the cards, and names is built from it, so that stand
    // and due below can be read with the same index as words.
    const QStringList words = practice::wordsPlayed(all, set);
    const practice::Names names = practice::Names::ofSet(set, words);
    // The title is later taken from the last of these games, so there must be at least one. The
    // caller keeps to that by passing sets found in the same record.
    const std::vector<record::Game> games = names.gamesOf(all);
    const std::vector<practice::Standing> stand = practice::standings(games, names);
    const std::vector<practice::Due> due = practice::dues(games, made.date(), names);
    // Worked out from the same games and date as the due days, so that daysToDue() measures both
    // on one calendar. Taking the clock's date here instead could disagree with them.
    const QDate today = practice::practiceDay(games, made.date());
    std::vector<record::Game> usual, rounds;
    // Splits the games without changing their order, which the charts and the last game rely on.
    // Standings and due days were taken before the split, from games and rounds together.
    for (const record::Game &g : games) (g.practice ? rounds : usual).push_back(g);
    int known = 0;
    // The comparison adds 1 for a word known and 0 for any other.
    for (const practice::Standing &s : stand) known += s.state == practice::State::Known;
    // A teacher may rename a set: its latest title names it.
    const QString title =
        games.back().setTitle.trimmed().isEmpty() ? set.toString(QUuid::WithoutBraces) : games.back().setTitle;

    // The title comes from the record, so it is escaped. Both markers are filled by one arg call:
    // in a chain, a title containing %2 would be taken for a marker by the next call.
    QString h = QStringLiteral("<section class=\"set\" id=\"set-%1\">\n<h2>%2</h2>\n<div class=\"summary\">\n")
                    .arg(set.toString(QUuid::WithoutBraces), escaped(title));
    h += summaryRows(usual, rounds, known, int(words.size()));
    h += QStringLiteral("<h3>%1</h3>\n").arg(language::tr("report", "Aciertos a la primera en cada partida"));
    // The scale follows the number of words, so a set of 5 has a chart up to 5, with a grid line
    // for each count.
    h += setChart(usual, int(words.size()));
    if (!rounds.empty()) {
        h += QStringLiteral("<h3>%1</h3>\n").arg(language::tr("report", "Aciertos a la primera en cada repaso"));
        h += practiceChart(rounds);
    }
    h += QStringLiteral("<ol class=\"animals words\">\n");
    for (qsizetype i = 0; i < words.size(); ++i) {
        const StateText st = textOf(stand[size_t(i)].state);
        h += QStringLiteral(
                 "<li class=\"animal word\"><div class=\"name\">%1</div>\n<span class=\"state %2\">%3</span>\n")
                 .arg(escaped(words[i]), QLatin1String(st.cls), st.text);
        h += QStringLiteral("<div class=\"misses\">%1</div>")
                 .arg(language::tr("report", "Fallos: %1").arg(stand[size_t(i)].misses));
        // A word not met yet has no day to show, so its card ends with the misses.
        if (due[size_t(i)].met)
            h += QStringLiteral("\n<div class=\"due\">%1</div>")
                     .arg(dueText(practice::daysToDue(due[size_t(i)], today)));
        h += QStringLiteral("</li>\n");
    }
    return h + QStringLiteral("</ol>\n</section>\n");
}
}  // namespace

QByteArray reportPage(const record::Reading &reading, const QString &player, const QDateTime &made)
{
    // The animals' usual games and practice rounds: the page is theirs, as it was before sets,
    // and each set played has a part of its own after them.
    const std::vector<record::Game> games = practice::Names::animals().gamesOf(reading.games);
    // One entry for each question, in question order: entry 0 belongs to question 1.
    const std::array<practice::Standing, quiz::kQuestionCount> stand = practice::standings(games);
    const std::array<practice::Due, quiz::kQuestionCount> due = practice::dues(games, made.date());
    // The day the due dates are counted from, taken from the same games and date as due above.
    const QDate today = practice::practiceDay(games, made.date());
    std::vector<record::Game> usual, rounds;
    for (const record::Game &g : games) (g.practice ? rounds : usual).push_back(g);
    int known = 0;
    for (const practice::Standing &s : stand) known += s.state == practice::State::Known;
    // Kept unescaped, so each place that writes it must call escaped() itself; doing it here as
    // well would show the character references as text.
    const QString who = player.isEmpty() ? language::tr("report", "sin nombre (el registro de esta cuenta)") : player;

    QString h;
    // Counted in characters of two bytes, so about 2 MiB: room for the encoded pictures without
    // copying the page again and again as it grows. A longer page still grows past it.
    h.reserve(1 << 20);
    // The policy blocks everything by default, then admits images from data: URIs and inline
    // styles, the two things the page uses. A script, a web font or a linked picture added later
    // would not load unless the policy changed too.
    h += QStringLiteral(
             "<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
             "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src data:; "
             "style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'\">\n"
             "<meta name=\"referrer\" content=\"no-referrer\">\n"
             "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n")
             // Translators: the page's language, as HTML names it (BCP 47: ca, ca-valencia, pt-BR).
             .arg(language::tr("report", "es"));
    h += QStringLiteral("<title>%1</title>\n")
             .arg(language::tr("report", "Ondileta: lo que ha aprendido %1").arg(escaped(who)));
    h += QStringLiteral("<style>") + QString::fromUtf8(kStyle) + QStringLiteral("</style>\n</head>\n<body>\n");
    h += QStringLiteral("<h1>%1</h1>\n<div class=\"summary\">\n")
             .arg(language::tr("report", "Lo que ha aprendido con Ondileta"));
    h += QStringLiteral("<p><span class=\"label\">%1</span><strong class=\"player\">%2</strong></p>\n")
             .arg(language::tr("report", "Jugador"), escaped(who));
    // Comes after the player's row and closes the summary, so a row added later must go before
    // this call.
    h += summaryRows(usual, rounds, known, quiz::kQuestionCount);
    // Asks about the whole record, not just the animals' games: a child who has played only a set
    // does not get this message, though the animals' charts are empty.
    if (reading.games.empty())
        h += QStringLiteral("<p class=\"empty\">%1</p>\n")
                 .arg(language::tr("report", "Todav\u00eda no hay ninguna partida guardada de %1 en este ordenador.")
                          .arg(escaped(who)));
    // Independent of the message above: when damage leaves no game to show, both appear.
    if (reading.damaged())
        h += QStringLiteral("<p class=\"empty\">%1</p>\n")
                 .arg(language::tr("report",
                                   "Una parte del registro no se ha podido leer; aqu\u00ed se muestra lo que se "
                                   "ha podido leer."));

    h += QStringLiteral("<h2>%1</h2>\n").arg(language::tr("report", "Aciertos a la primera en cada partida"));
    // Drawn even without games, as bare axes and grid; the chart of rounds is left out when there
    // are none.
    h += firstTryChart(usual);
    if (!rounds.empty()) {
        h += QStringLiteral("<h2>%1</h2>\n").arg(language::tr("report", "Aciertos a la primera en cada repaso"));
        h += practiceChart(rounds);
    }

    // The state names come from textOf(), the same source the cards use, so legend and cards
    // cannot drift apart. One arg call fills all seven markers together.
    h += QStringLiteral(
             "<h2>%1</h2>\n<ul class=\"legend\">\n"
             "<li><span class=\"state known\">%2</span> %3</li>\n"
             "<li><span class=\"state learning\">%4</span> %5</li>\n"
             "<li><span class=\"state notyet\">%6</span> %7</li>\n</ul>\n")
             .arg(language::tr("report", "Los 35 animales"), textOf(practice::State::Known).text,
                  language::tr("report", "acertado a la primera en cada una de sus tres \u00faltimas partidas"),
                  textOf(practice::State::Learning).text,
                  language::tr("report", "ya ha salido, pero a\u00fan no as\u00ed"),
                  textOf(practice::State::NotYet).text,
                  language::tr("report", "todav\u00eda no ha llegado a esta pregunta"));
    if (!rounds.empty())
        h += QStringLiteral("<p class=\"chartkey\">%1</p>\n")
                 .arg(language::tr("report", "Los repasos cuentan como partidas para el estado de cada nombre."));
    h += QStringLiteral("<ol class=\"animals\">\n");
    const auto table = quiz::questions();
    const auto &uris = pictureUris();
    // The index runs from 0 for the arrays, while the anchor, the picture and the number shown
    // count from 1: index 0 is question 1, with the id q1.
    for (int i = 0; i < quiz::kQuestionCount; ++i) {
        const QString name = QString::fromUtf8(table[size_t(i)].right);
        const StateText st = textOf(stand[size_t(i)].state);
        h += QStringLiteral("<li class=\"animal\" id=\"q%1\"><div class=\"picture\"><img src=\"").arg(i + 1);
        // Appended directly inside the open src attribute, which spares arg from scanning and
        // copying a long string; base64 has no character that needs escaping. The next line closes
        // the quote.
        h += QString::fromLatin1(uris[size_t(i)]);
        // The name stands inside a quoted attribute here, so its quotes must be escaped too, which
        // escaped() does. The size follows with its own leading space, or nothing at all.
        h += QStringLiteral("\" alt=\"%1\"%2></div>\n").arg(escaped(name), sizeOf(i + 1));
        h += QStringLiteral("<div class=\"name\" lang=\"en\">%1</div>\n<span class=\"state %2\">%3</span>\n")
                 .arg(escaped(name), QLatin1String(st.cls), st.text);
        h += QStringLiteral("<div class=\"misses\">%1 <span class=\"number\">%2</span></div>")
                 .arg(language::tr("report", "Fallos: %1").arg(stand[size_t(i)].misses),
                      language::tr("report", "(pregunta %1)").arg(i + 1));
        if (due[size_t(i)].met)
            h += QStringLiteral("\n<div class=\"due\">%1</div>")
                     .arg(dueText(practice::daysToDue(due[size_t(i)], today)));
        h += QStringLiteral("</li>\n");
    }
    h += QStringLiteral("</ol>\n");
    // Takes the unfiltered record, since games above holds just the animals' part. Without sets
    // the loop adds nothing.
    for (const QUuid &set : setsPlayed(reading.games)) h += setPart(reading.games, set, made);
    // Translators: %1 is the date; the <code> parts are commands, to be kept as they are (NOMBRE may
    // be translated).
    h += QStringLiteral("<footer>\n<p>%1</p>\n</footer>\n</body>\n</html>\n")
             .arg(language::tr("report",
                               "Hecho el %1 con el registro que el juego guarda en este ordenador; no sale de "
                               "\u00e9l. Para ver este informe: <code>ondileta --report</code>; para borrar el "
                               "registro: <code>ondileta --forget</code> (con <code>--player NOMBRE</code> para el "
                               "de un ni\u00f1o).")
                      .arg(made.toString(dateAndTime())));
    // The encoding must stay the one named in the meta charset at the top, or accented letters
    // would be misread.
    return h.toUtf8();
}

}  // namespace report
