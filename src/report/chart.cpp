// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the chart as SVG text: axes, a line through the games' points, and the points.
#include "report/chart.h"
#include "practice/standing.h"
#include "quiz/questions.h"
#include <QDateTime>
#include <algorithm>

namespace report {

namespace {
constexpr int kWidth = 760, kHeight = 260;
constexpr int kLeft = 44, kRight = 16, kTop = 14, kBottom = 34;  // margins for the axes' labels

QString number(double v) { return QString::number(v, 'f', 1); }

QString day(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("dd/MM/yyyy")); }

// The two kinds of point, for the chart and for its legend.
QString point(const char *cls, bool finished, const QString &x, const QString &y, const QString &title = {})
{
    const QString inside = title.isEmpty() ? QString() : QStringLiteral("<title>%1</title>").arg(title);
    return QStringLiteral("<circle class=\"%1%2\" cx=\"%3\" cy=\"%4\" r=\"4\">%5</circle>")
        .arg(QLatin1String(cls), finished ? QString() : QStringLiteral(" unfinished"), x, y, inside);
}
}  // namespace

QString firstTryChart(const std::vector<record::Game> &all)
{
    // The latest games alone, in the order they were begun.
    const size_t from = all.size() > size_t(kChartGames) ? all.size() - size_t(kChartGames) : 0;
    const std::vector<record::Game> games(all.begin() + qsizetype(from), all.end());

    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    const auto x = [&](size_t i) {
        return kLeft + (games.size() < 2 ? plotW / 2 : plotW * double(i) / double(games.size() - 1));
    };
    const auto y = [&](int v) {
        return kTop + plotH * (1.0 - double(std::clamp(v, 0, quiz::kQuestionCount)) / quiz::kQuestionCount);
    };
    QString svg = QStringLiteral(
                      "<svg class=\"chart\" role=\"img\" aria-label=\"Aciertos a la primera en cada partida\" "
                      "width=\"%1\" height=\"%2\" "
                      "viewBox=\"0 0 %1 %2\">\n\n")
                      .arg(kWidth)
                      .arg(kHeight);
    for (int v = 0; v <= quiz::kQuestionCount; v += 7) {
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
                   .arg(day(games.front().startMs));
        if (games.size() > 1)
            svg += QStringLiteral("<text class=\"tick\" x=\"%1\" y=\"%2\" text-anchor=\"end\">%3</text>\n")
                       .arg(kWidth - kRight)
                       .arg(kHeight - 10)
                       .arg(day(games.back().startMs));
        QString points;
        QString dots;
        bool anyUnfinished = false;
        for (size_t i = 0; i < games.size(); ++i) {
            const int v = practice::firstTries(games[i]);
            anyUnfinished |= !games[i].finished;
            points += number(x(i)) + QLatin1Char(',') + number(y(v)) + QLatin1Char(' ');
            const QString title =
                QStringLiteral("%1: %2%3")
                    .arg(QDateTime::fromMSecsSinceEpoch(games[i].startMs).toString(QStringLiteral("dd/MM/yyyy HH:mm")))
                    .arg(v)
                    .arg(games[i].finished ? QString() : QStringLiteral(" (sin terminar)"));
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
        below += QStringLiteral("<p class=\"chartkey\"><span>%1 partida terminada</span>").arg(key(true));
        if (anyUnfinished) below += QStringLiteral(" <span>%1 partida sin terminar</span>").arg(key(false));
        below += QStringLiteral("</p>\n");
        if (from > 0)
            below += QStringLiteral(
                         "<p class=\"chartkey\">Se muestran las \u00faltimas %1 partidas (del %2 al %3) de las %4 "
                         "guardadas.</p>\n")
                         .arg(games.size())
                         .arg(day(games.front().startMs), day(games.back().startMs))
                         .arg(all.size());
    }
    svg += QStringLiteral("</svg>\n");
    return svg + below;
}

}  // namespace report
