// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The record's lines as compact JSON, one object per line, keys in a fixed order.
#include "record/recordline.h"
#include <QJsonArray>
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
// On every line of a set's game: {"id": the set's UUID, "title": its title}.
const QString kSet = QStringLiteral("set");
const QString kTitle = QStringLiteral("title");
// Only on an answer with misses: the wrong names chosen before the right one. The versions before
// it read such a line as they always did, for they look a line's keys up by name and pass over the
// rest. Its name sorts after "game", so that every line still begins with its game.
const QString kChosen = QStringLiteral("wrong");

// The types of each kind of line: the animals', as every record before sets has them, and a set's.
// A version before sets passes over a type it does not know, so that a set's game is never read
// there as a game of the animals (its words' numbers and names are not theirs).
struct Types {
    Event::Kind kind;
    const char *animals, *set;
};
constexpr Types kTypes[] = {
    {Event::Start, "start", "set-start"},
    {Event::Answer, "answer", "set-answer"},
    {Event::End, "end", "set-end"},
};

// The numbers and texts each kind of line holds, and what they may be: of the animals' lines, a
// set's, or both.
enum class Of { Both, Animals, Sets };
struct Number {
    Event::Kind kind;
    Of of;
    const char *key;
    double low, high;
    bool whole;
};
constexpr Number kNumbers[] = {
    {Event::Start, Of::Both, "version", 1, 1000, true},
    {Event::Answer, Of::Animals, "question", 1, kLastQuestion, true},
    {Event::Answer, Of::Sets, "question", 1, kMostSetWords, true},
    {Event::Answer, Of::Both, "misses", 0, kMostMisses, true},
    {Event::Answer, Of::Both, "seconds", 0, kLongestSeconds, false},
};
// Texts in characters as QString counts them; no bound where the animals' lines have had none.
struct Text {
    Event::Kind kind;
    Of of;
    const char *key;
    int shortest, longest;
};
constexpr int kAnyLength = 1 << 30;
constexpr Text kTexts[] = {
    {Event::Start, Of::Both, "player", 0, kAnyLength},
    {Event::Answer, Of::Animals, "name", 1, kAnyLength},
    {Event::Answer, Of::Sets, "name", 1, kMostWordLength},
};

bool applies(Of of, bool ofSet) { return of == Of::Both || (of == Of::Sets) == ofSet; }

// The number is there, a number, whole where it must be and within its bounds.
bool holds(const QJsonObject &o, const Number &n)
{
    const QJsonValue v = o.value(QLatin1String(n.key));
    const double d = v.toDouble();
    return v.isDouble() && d >= n.low && d <= n.high && (!n.whole || d == std::floor(d));
}

bool holds(const QJsonValue &v, int shortest, int longest)
{
    return v.isString() && v.toString().size() >= shortest && v.toString().size() <= longest;
}

// At most `longest` characters, never half of a character written as a surrogate pair.
QString cut(const QString &text, int longest)
{
    if (text.size() <= longest) return text;
    QString out = text.left(longest);
    if (out.back().isHighSurrogate()) out.chop(1);
    return out;
}

QJsonObject setObject(const Event &event)
{
    return QJsonObject{{kId, event.set.toString(QUuid::WithoutBraces)},
                       {kTitle, cut(event.setTitle, kMostTitleLength)}};
}

// The set a line names, or false when it names none that can be.
bool readSet(const QJsonValue &v, Event &event)
{
    if (!v.isObject()) return false;
    const QJsonObject set = v.toObject();
    const QJsonValue id = set.value(kId), title = set.value(kTitle);
    if (!id.isString() || !holds(title, 0, kMostTitleLength)) return false;
    event.set = QUuid::fromString(id.toString());
    event.setTitle = title.toString();
    return !event.set.isNull();
}
// The first kMostChosen names, each cut to its length; an empty one was never on a label.
QJsonArray chosenArray(const QStringList &chosen)
{
    QJsonArray out;
    for (const QString &name : chosen)
        if (!name.isEmpty() && out.size() < kMostChosen) out.append(cut(name, kMostChosenLength));
    return out;
}

// The names chosen, where the line has them: false when they are not a list of such names.
bool readChosen(const QJsonValue &v, QStringList &chosen)
{
    if (v.isUndefined()) return true;
    if (!v.isArray() || v.toArray().size() > kMostChosen) return false;
    for (const QJsonValue &name : v.toArray()) {
        if (!holds(name, 1, kMostChosenLength)) return false;
        chosen.append(name.toString());
    }
    return true;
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
    const bool ofSet = !event.set.isNull();
    QJsonObject o;
    o.insert(kGame, startText(event.startMs));
    o.insert(kId, event.game);
    for (const Types &t : kTypes)
        if (t.kind == event.kind) o.insert(kType, QLatin1String(ofSet ? t.set : t.animals));
    if (ofSet) o.insert(kSet, setObject(event));
    switch (event.kind) {
    case Event::Start:
        o.insert(QStringLiteral("player"), event.player);
        o.insert(QStringLiteral("version"), 1);
        break;
    case Event::Answer:
        o.insert(QStringLiteral("question"), event.question);
        o.insert(QStringLiteral("name"), ofSet ? cut(event.name, kMostWordLength) : event.name);
        o.insert(QStringLiteral("misses"), std::clamp(event.misses, 0, kMostMisses));
        // Milliseconds are plenty; the shorter line reads better.
        o.insert(QStringLiteral("seconds"), std::round(std::clamp(event.seconds, 0.0, kLongestSeconds) * 1000) / 1000);
        // An answer at the first try has none, and its line stays as it always was.
        if (const QJsonArray chosen = chosenArray(event.chosen); !chosen.isEmpty()) o.insert(kChosen, chosen);
        break;
    case Event::End: break;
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
    const Types *known = nullptr;
    bool ofSet = false;
    for (const Types &t : kTypes)
        if (type == QLatin1String(t.animals) || type == QLatin1String(t.set)) {
            known = &t;
            ofSet = type == QLatin1String(t.set);
        }
    if (!known) return LineRead::Unknown;  // a later version's line: left for that version
    read.kind = known->kind;
    // An animals' line is read as it always was, whatever else it holds.
    if (ofSet && !readSet(o.value(kSet), read)) return LineRead::Bad;

    for (const Number &n : kNumbers)
        if (n.kind == read.kind && applies(n.of, ofSet) && !holds(o, n)) return LineRead::Bad;
    for (const Text &t : kTexts)
        if (t.kind == read.kind && applies(t.of, ofSet) && !holds(o.value(QLatin1String(t.key)), t.shortest, t.longest))
            return LineRead::Bad;
    // Every number and text is there and within its bounds from here on.
    const QJsonValue practice = o.value(kPractice);
    if (!practice.isUndefined() && !practice.isBool()) return LineRead::Bad;
    read.practice = practice.toBool();
    const auto value = [&](const char *key) { return o.value(QLatin1String(key)).toDouble(); };
    switch (read.kind) {
    case Event::Start: read.player = o.value(QStringLiteral("player")).toString(); break;
    case Event::Answer:
        read.name = o.value(QStringLiteral("name")).toString();
        read.question = int(value("question"));
        read.misses = int(value("misses"));
        read.seconds = value("seconds");
        if (!readChosen(o.value(kChosen), read.chosen)) return LineRead::Bad;
        break;
    case Event::End: break;
    }
    event = read;
    return LineRead::Event;
}

}  // namespace record
