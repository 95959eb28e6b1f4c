// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The record's lines as compact JSON, one object per line, keys in a fixed order.
#include "record/recordline.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <cmath>

namespace record {

namespace {
const QString kType = QStringLiteral("type");
const QString kGame = QStringLiteral("game");
const QString kId = QStringLiteral("id");
// Only on the lines of a practice round: a record without it, older ones among them, is of games.
const QString kPractice = QStringLiteral("practice");

// The numbers each kind of line holds, and what they may be.
struct Number {
    Event::Kind kind;
    const char *key;
    double low, high;
    bool whole;
};
constexpr Number kNumbers[] = {
    {Event::Start, "version", 1, 1000, true},
    {Event::Answer, "question", 1, kLastQuestion, true},
    {Event::Answer, "misses", 0, kMostMisses, true},
    {Event::Answer, "seconds", 0, kLongestSeconds, false},
};

// The number is there, a number, whole where it must be and within its bounds.
bool holds(const QJsonObject &o, const Number &n)
{
    const QJsonValue v = o.value(QLatin1String(n.key));
    const double d = v.toDouble();
    return v.isDouble() && d >= n.low && d <= n.high && (!n.whole || d == std::floor(d));
}
}  // namespace

QString startText(qint64 startMs)
{
    return QDateTime::fromMSecsSinceEpoch(startMs)
        .toOffsetFromUtc(QDateTime::fromMSecsSinceEpoch(startMs).offsetFromUtc())
        .toString(Qt::ISODateWithMs);
}

std::optional<QDateTime> startFromText(const QString &text)
{
    const QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid()) return std::nullopt;
    return t;
}

QByteArray lineOf(const Event &event)
{
    QJsonObject o;
    o.insert(kGame, startText(event.startMs));
    o.insert(kId, event.game);
    switch (event.kind) {
    case Event::Start:
        o.insert(kType, QStringLiteral("start"));
        o.insert(QStringLiteral("player"), event.player);
        o.insert(QStringLiteral("version"), 1);
        break;
    case Event::Answer:
        o.insert(kType, QStringLiteral("answer"));
        o.insert(QStringLiteral("question"), event.question);
        o.insert(QStringLiteral("name"), event.name);
        o.insert(QStringLiteral("misses"), std::clamp(event.misses, 0, kMostMisses));
        // Milliseconds are plenty; the shorter line reads better.
        o.insert(QStringLiteral("seconds"), std::round(std::clamp(event.seconds, 0.0, kLongestSeconds) * 1000) / 1000);
        break;
    case Event::End: o.insert(kType, QStringLiteral("end")); break;
    }
    if (event.practice && event.kind != Event::End) o.insert(kPractice, true);
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

LineRead readLine(QByteArrayView line, Event &event)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return LineRead::Bad;
    const QJsonObject o = doc.object();
    const QString type = o.value(kType).toString();
    const QString id = o.value(kId).toString();
    const std::optional<QDateTime> start = startFromText(o.value(kGame).toString());
    if (type.isEmpty() || id.isEmpty() || !start) return LineRead::Bad;
    Event read;
    read.game = id;
    read.startMs = start->toMSecsSinceEpoch();
    read.startOffset = start->offsetFromUtc();
    if (type == QLatin1String("start")) read.kind = Event::Start;
    else if (type == QLatin1String("answer")) read.kind = Event::Answer;
    else if (type == QLatin1String("end")) read.kind = Event::End;
    else return LineRead::Unknown;  // a later version's line: left for that version

    for (const Number &n : kNumbers)
        if (n.kind == read.kind && !holds(o, n)) return LineRead::Bad;
    // Every number is there and within its bounds from here on.
    const QJsonValue practice = o.value(kPractice);
    if (!practice.isUndefined() && !practice.isBool()) return LineRead::Bad;
    read.practice = practice.toBool();
    const auto value = [&](const char *key) { return o.value(QLatin1String(key)).toDouble(); };
    const QJsonValue player = o.value(QStringLiteral("player")), name = o.value(QStringLiteral("name"));
    switch (read.kind) {
    case Event::Start:
        if (!player.isString()) return LineRead::Bad;
        read.player = player.toString();
        break;
    case Event::Answer:
        if (!name.isString() || name.toString().isEmpty()) return LineRead::Bad;
        read.name = name.toString();
        read.question = int(value("question"));
        read.misses = int(value("misses"));
        read.seconds = value("seconds");
        break;
    case Event::End: break;
    }
    event = read;
    return LineRead::Event;
}

}  // namespace record
