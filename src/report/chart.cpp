// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the chart as SVG text: axes, a line through the games' points, and the points.
#include "report/chart.h"
#include "language/text.h"
#include "practice/roundchoice.h"
#include "practice/schedule.h"
#include "practice/standing.h"
#include "quiz/questions.h"
#include <QDateTime>
#include <algorithm>

namespace report {

namespace {
// Turns a list of games, oldest first, into HTML: an inline SVG with grid, line and points, then
// the key and a note about any games left out. The public functions differ in the Kind they hand
// to chart(), which takes its scale and wording from there. chart() writes the SVG in painting
// order and keeps the HTML that goes below it apart until the end. These numbers leave a plot of
// 700 by 212 units: 760 - 44 - 16 and 260 - 14 - 34.
constexpr int kWidth = 760, kHeight = 260;
constexpr int kLeft = 44, kRight = 16, kTop = 14, kBottom = 34;  // margins for the axes' labels

// What tells a chart of games from one of practice rounds: its height and its words.
struct Kind {
    // Both must be above zero: heights are divided by top, and the grid loop advances by step. The
    // top count gets a grid line only when it is a multiple of step.
    int top, step;  // the highest count drawn, and the grid's step
    const char *title, *finished, *unfinished, *latest;
};
// The words stay untranslated here and pass through language::tr when a chart is drawn. In the
// last text %1 is the count drawn, %2 and %3 the first and last dates, %4 the count stored.
constexpr Kind kGames{
    quiz::kQuestionCount,
    7,
    TR_NOOP("report", "Aciertos a la primera en cada partida"),
    TR_NOOP("report", "partida terminada"),
    TR_NOOP("report", "partida sin terminar"),
    TR_NOOP("report", "Se muestran las \u00faltimas %1 partidas (del %2 al %3) de las %4 guardadas.")};
constexpr Kind kRounds{
    practice::kMostChosen,
    2,
    TR_NOOP("report", "Aciertos a la primera en cada repaso"),
    TR_NOOP("report", "repaso terminado"),
    TR_NOOP("report", "repaso sin terminar"),
    TR_NOOP("report", "Se muestran los \u00faltimos %1 repasos (del %2 al %3) de los %4 guardados.")};

// QString::number keeps to the C locale, so the decimal mark is a point in every language; a comma
// would split a coordinate in the polyline's list.
QString number(double v) { return QString::number(v, 'f', 1); }

// Translators: a date as Qt writes it (dd day, MM month, yyyy year).
QString day(const record::Game &game) { return practice::begun(game).toString(language::tr("report", "dd/MM/yyyy")); }

// The two kinds of point, for the chart and for its legend.
QString point(const char *cls, bool finished, const QString &x, const QString &y, const QString &title = {})
{
    // The title goes in unescaped, so it must already be fit for markup; the one chart() builds
    // holds a date, a count and translated words.
    const QString inside = title.isEmpty() ? QString() : QStringLiteral("<title>%1</title>").arg(title);
    return QStringLiteral("<circle class=\"%1%2\" cx=\"%3\" cy=\"%4\" r=\"4\">%5</circle>")
        .arg(QLatin1String(cls), finished ? QString() : QStringLiteral(" unfinished"), x, y, inside);
}

QString chart(const std::vector<record::Game> &all, const Kind &kind)
{
    // The latest games alone, in the order they were begun.
    const size_t from = all.size() > size_t(kChartGames) ? all.size() - size_t(kChartGames) : 0;
    const std::vector<record::Game> games(all.begin() + qsizetype(from), all.end());

    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // The first game stands at 44 and the last at 744, the rest evenly between. A lone game goes
    // to the middle, 394, since size() - 1 would be a zero divisor.
    const auto x = [&](size_t i) {
        return kLeft + (games.size() < 2 ? plotW / 2 : plotW * double(i) / double(games.size() - 1));
    };
    // SVG's y grows downwards, hence 1 minus the share: a count of 0 lies at 226, the top count at
    // 14. A count out of range is clamped to the plot.
    const auto y = [&](int v) { return kTop + plotH * (1.0 - double(std::clamp(v, 0, kind.top)) / kind.top); };
    QString svg = QStringLiteral(
                      "<svg class=\"chart\" role=\"img\" aria-label=\"%3\" "
                      "width=\"%1\" height=\"%2\" "
                      "viewBox=\"0 0 %1 %2\">\n\n")
                      .arg(kWidth)
                      .arg(kHeight)
                      .arg(language::tr("report", kind.title));
    for (int v = 0; v <= kind.top; v += kind.step) {
        svg += QStringLiteral(
                   "<line class=\"grid\" x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\"/>"
                   "<text class=\"tick\" x=\"%4\" y=\"%5\" text-anchor=\"end\">%6</text>\n")
                   .arg(kLeft)
                   .arg(number(y(v)))
                   .arg(kWidth - kRight)
                   .arg(kLeft - 6)
                   .arg(number(y(v) + 4))
                   .arg(v);
    }
    svg += QStringLiteral("<line class=\"axis\" x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\"/>\n")
               .arg(kLeft)
               .arg(number(y(0)))
               .arg(kWidth - kRight);
    QString below;
    if (!games.empty()) {
        svg += QStringLiteral("<text class=\"tick\" x=\"%1\" y=\"%2\" text-anchor=\"start\">%3</text>\n")
                   .arg(kLeft)
                   .arg(kHeight - 10)
                   .arg(day(games.front()));
        if (games.size() > 1)
            svg += QStringLiteral("<text class=\"tick\" x=\"%1\" y=\"%2\" text-anchor=\"end\">%3</text>\n")
                       .arg(kWidth - kRight)
                       .arg(kHeight - 10)
                       .arg(day(games.back()));
        QString points;
        // Held back until the line is in: SVG paints in document order, so the points cover the
        // line, and the white fill of a hollow one hides it.
        QString dots;
        bool anyUnfinished = false;
        for (size_t i = 0; i < games.size(); ++i) {
            const int v = practice::firstTries(games[i]);
            anyUnfinished |= !games[i].finished;
            points += number(x(i)) + QLatin1Char(',') + number(y(v)) + QLatin1Char(' ');
            const QString title =
                QStringLiteral("%1: %2%3")
                    .arg(practice::begun(games[i]).toString(language::tr("report", "dd/MM/yyyy HH:mm")))
                    .arg(v)
                    .arg(games[i].finished ? QString() : language::tr("report", " (sin terminar)"));
            dots += point("game", games[i].finished, number(x(i)), number(y(v)), title) + QLatin1Char('\n');
        }
        if (games.size() > 1) svg += QStringLiteral("<polyline class=\"line\" points=\"%1\"/>\n").arg(points.trimmed());
        svg += dots;

        const auto key = [](bool finished) {
            return QStringLiteral(
                       "<svg class=\"key\" width=\"12\" height=\"12\" viewBox=\"0 0 12 12\" "
                       "aria-hidden=\"true\">%1</svg>")
                .arg(point("mark", finished, QStringLiteral("6"), QStringLiteral("6")));
        };
        below += QStringLiteral("<p class=\"chartkey\"><span>%1 %2</span>")
                     .arg(key(true), language::tr("report", kind.finished));
        if (anyUnfinished)
            below += QStringLiteral(" <span>%1 %2</span>").arg(key(false), language::tr("report", kind.unfinished));
        below += QStringLiteral("</p>\n");
        // With 45 games from is 5, and the note gets 40 for %1 and 45 for %4. Each arg call fills
        // the lowest markers left, so their order matters.
        if (from > 0)
            below += (QStringLiteral("<p class=\"chartkey\">") + language::tr("report", kind.latest) +
                      QStringLiteral("</p>\n"))
                         .arg(games.size())
                         .arg(day(games.front()), day(games.back()))
                         .arg(all.size());
    }
    svg += QStringLiteral("</svg>\n");
    return svg + below;
}
}  // namespace

QString firstTryChart(const std::vector<record::Game> &games) { return chart(games, kGames); }
QString setChart(const std::vector<record::Game> &games, int words)
{
    // Five steps of the grid at most, so that its numbers never crowd.
    Kind kind = kGames;
    // The step is a fifth of the words rounded up, and the top the next multiple of it: 12 words
    // give 3 and 12, 7 words give 2 and 8. No words give 1 and 1, which chart() can still divide
    // by.
    kind.step = std::max(1, (words + 4) / 5);
    kind.top = std::max(1, (words + kind.step - 1) / kind.step) * kind.step;
    return chart(games, kind);
}
QString practiceChart(const std::vector<record::Game> &rounds) { return chart(rounds, kRounds); }

}  // namespace report
