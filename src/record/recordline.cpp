// The record's lines as compact JSON, one object per line, keys in a fixed order.
#include "record/recordline.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <cmath>

namespace record {

namespace {
const QString kType = QStringLiteral("type");
const QString kGame = QStringLiteral("game");
const QString kId = QStringLiteral("id");
}  // namespace

QString startText(qint64 startMs)
{
    return QDateTime::fromMSecsSinceEpoch(startMs).toOffsetFromUtc(
        QDateTime::fromMSecsSinceEpoch(startMs).offsetFromUtc()).toString(Qt::ISODateWithMs);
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
        o.insert(QStringLiteral("misses"), event.misses);
        // Milliseconds are plenty; the shorter line reads better.
        o.insert(QStringLiteral("seconds"), std::round(event.seconds * 1000) / 1000);
        break;
    case Event::End:
        o.insert(kType, QStringLiteral("end"));
        break;
    }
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
    event = Event{};
    event.game = id;
    event.startMs = start->toMSecsSinceEpoch();
    if (type == QLatin1String("start")) {
        event.kind = Event::Start;
        event.player = o.value(QStringLiteral("player")).toString();
    } else if (type == QLatin1String("answer")) {
        event.kind = Event::Answer;
        event.question = o.value(QStringLiteral("question")).toInt();
        event.name = o.value(QStringLiteral("name")).toString();
        event.misses = o.value(QStringLiteral("misses")).toInt(-1);
        event.seconds = o.value(QStringLiteral("seconds")).toDouble(-1);
        if (event.question < 1 || event.misses < 0 || event.seconds < 0) return LineRead::Bad;
    } else if (type == QLatin1String("end")) {
        event.kind = Event::End;
    } else {
        return LineRead::Unknown;  // a later version's line: left for that version
    }
    return LineRead::Event;
}

}  // namespace record
