// Draws the chart as SVG text: axes, a line through the games' points, and the points.
#include "report/chart.h"
#include "report/standing.h"
#include <QDateTime>

namespace report {

namespace {
constexpr int kWidth = 760, kHeight = 260;
constexpr int kLeft = 44, kRight = 16, kTop = 14, kBottom = 34;  // margins for the axes' labels

QString number(double v) { return QString::number(v, 'f', 1); }

QString day(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("dd/MM/yyyy")); }
}  // namespace

QString firstTryChart(const std::vector<record::Game> &games)
{
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    const auto x = [&](size_t i) { return kLeft + (games.size() < 2 ? plotW / 2 : plotW * double(i) / double(games.size() - 1)); };
    const auto y = [&](int v) { return kTop + plotH * (1.0 - double(v) / kQuestions); };
    QString svg = QStringLiteral("<svg class=\"chart\" role=\"img\" aria-label=\"Aciertos a la primera en cada partida\" width=\"%1\" height=\"%2\" "
                                 "viewBox=\"0 0 %1 %2\">\n\n")
                      .arg(kWidth).arg(kHeight);
    for (int v = 0; v <= kQuestions; v += 7) {
        svg += QStringLiteral("<line class=\"grid\" x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\"/>"
                              "<text class=\"tick\" x=\"%4\" y=\"%5\" text-anchor=\"end\">%6</text>\n")
                   .arg(kLeft).arg(number(y(v))).arg(kWidth - kRight).arg(kLeft - 6).arg(number(y(v) + 4)).arg(v);
    }
    svg += QStringLiteral("<line class=\"axis\" x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\"/>\n")
               .arg(kLeft).arg(number(y(0))).arg(kWidth - kRight);
    if (!games.empty()) {
        svg += QStringLiteral("<text class=\"tick\" x=\"%1\" y=\"%2\" text-anchor=\"start\">%3</text>\n")
                   .arg(kLeft).arg(kHeight - 10).arg(day(games.front().startMs));
        if (games.size() > 1)
            svg += QStringLiteral("<text class=\"tick\" x=\"%1\" y=\"%2\" text-anchor=\"end\">%3</text>\n")
                       .arg(kWidth - kRight).arg(kHeight - 10).arg(day(games.back().startMs));
        QString points;
        QString dots;
        for (size_t i = 0; i < games.size(); ++i) {
            const int v = firstTries(games[i]);
            points += number(x(i)) + QLatin1Char(',') + number(y(v)) + QLatin1Char(' ');
            dots += QStringLiteral("<circle class=\"game\" cx=\"%1\" cy=\"%2\" r=\"4\"><title>%3: %4</title></circle>\n")
                        .arg(number(x(i)), number(y(v)),
                             QDateTime::fromMSecsSinceEpoch(games[i].startMs).toString(QStringLiteral("dd/MM/yyyy HH:mm")))
                        .arg(v);
        }
        if (games.size() > 1) svg += QStringLiteral("<polyline class=\"line\" points=\"%1\"/>\n").arg(points.trimmed());
        svg += dots;
    }
    svg += QStringLiteral("</svg>\n");
    return svg;
}

}  // namespace report
