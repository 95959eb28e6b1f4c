// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// set.json read as docs/word-sets.md and data/word-set.schema.json have it.
#include "sets/setdescription.h"
#include "sets/archive.h"
#include "sets/limits.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSet>
#include <algorithm>
#include <optional>

namespace sets {

namespace {
Problem badField(const QString &field) { return Problem{Fault::BadField, {}, {}, field}; }

bool isOneLine(const QString &text) { return !text.contains(u'\n') && !text.contains(u'\r'); }

bool isLetter(char32_t c) { return QChar::isLetter(c); }
bool isInside(char32_t c)
{
    return isLetter(c) || QChar::isMark(c) || c == U' ' || c == U'-' || c == U'\'' || c == U'\u2019';
}

// The checks of a field's shape are plain string work, not regular expressions: set.json is read on
// the finder's threads, and in the Windows build a thread that has matched one crashes as it ends
// (the MinGW runtime frees the thread's storage before Qt's per-thread matching stack is let go).
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isHexDigit(QChar c) { return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// One number of the version: 0, or at most six digits that do not begin with 0.
bool isVersionNumber(QStringView text)
{
    if (text.isEmpty() || text.size() > 6 || (text.size() > 1 && text.front() == u'0')) return false;
    return std::all_of(text.begin(), text.end(), isDigit);
}

// The major number of a version MAJOR.MINOR, where the text is one.
std::optional<int> formatMajor(const QString &text)
{
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0 || !isVersionNumber(QStringView(text).left(dot)) || !isVersionNumber(QStringView(text).sliced(dot + 1)))
        return std::nullopt;
    return QStringView(text).left(dot).toInt();
}

// A UUID as text: 8-4-4-4-12 hexadecimal digits.
bool isUuid(const QString &text)
{
    if (text.size() != 36) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != u'-' : !isHexDigit(text[i])) return false;
    }
    return true;
}

// A text field the set may leave out; a field that is there must be one line.
std::variant<QString, Problem> optionalLine(const QJsonObject &object, const QString &field)
{
    const QJsonValue value = object.value(field);
    if (value.isUndefined()) return QString();
    if (!value.isString() || !isOneLine(value.toString())) return badField(field);
    return value.toString();
}
}  // namespace

bool validWrittenWord(const QString &word)
{
    const QList<uint> characters = word.toUcs4();
    if (characters.isEmpty() || characters.size() > kMostWordLength) return false;
    if (!isLetter(characters.front()) || !isLetter(characters.back())) return false;
    for (const uint c : characters)
        if (!isInside(c)) return false;
    return true;
}

std::variant<Description, Problem> readDescription(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) return Problem{Fault::NotJson, {}, {}, {}, 0, error.offset};
    if (!document.isObject()) return Problem{Fault::NotAnObject};
    const QJsonObject object = document.object();
    Description result;
    WordSet &set = result.set;
    set.fields = object;

    // The version first: a later major version may have changed any other field.
    const QString format = object.value(u"format").toString();
    const std::optional<int> major = formatMajor(format);
    if (!major) return badField(QStringLiteral("format"));
    if (*major > kFormatMajor) return Problem{Fault::NewerFormat, {}, {}, format, 0, *major};
    if (*major < kFormatMajor) return badField(QStringLiteral("format"));
    set.format = format;

    const QString id = object.value(u"id").toString();
    if (!isUuid(id)) return badField(QStringLiteral("id"));
    set.id = QUuid::fromString(id);

    const QJsonValue title = object.value(u"title");
    if (!title.isString() || title.toString().trimmed().isEmpty() || title.toString().size() > kMostTitleLength ||
        !isOneLine(title.toString()))
        return badField(QStringLiteral("title"));
    set.title = title.toString();

    if (object.value(u"language") != QJsonValue(QStringLiteral("en"))) return badField(QStringLiteral("language"));
    set.language = QStringLiteral("en");

    for (auto [field, text] :
         {std::pair{QStringLiteral("author"), &set.author}, {QStringLiteral("licence"), &set.licence}}) {
        auto value = optionalLine(object, field);
        if (auto *problem = std::get_if<Problem>(&value)) return *problem;
        *text = std::get<QString>(value);
    }

    const QJsonValue order = object.value(u"order");
    if (order.isUndefined() || order == QJsonValue(QStringLiteral("in-order"))) set.order = Order::InOrder;
    else if (order == QJsonValue(QStringLiteral("shuffled"))) set.order = Order::Shuffled;
    else return badField(QStringLiteral("order"));

    const QJsonValue words = object.value(u"words");
    if (!words.isArray()) return badField(QStringLiteral("words"));
    const QJsonArray list = words.toArray();
    if (list.size() < kFewestWords || list.size() > kMostWords)
        return Problem{Fault::WordCount, {}, {}, {}, 0, list.size()};

    QSet<QString> seen;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString where = QStringLiteral("words[%1]").arg(i);
        if (!list[i].isObject()) return badField(where);
        const QJsonObject entry = list[i].toObject();
        const QJsonValue written = entry.value(u"word");
        const QJsonValue picture = entry.value(u"picture");
        const QJsonValue sound = entry.value(u"sound");
        if (!written.isString()) return badField(where + QStringLiteral(".word"));
        if (!picture.isString()) return badField(where + QStringLiteral(".picture"));
        if (!sound.isUndefined() && !sound.isString()) return badField(where + QStringLiteral(".sound"));
        for (const QJsonValue &name : {picture, sound})
            if (name.isString() && !safeEntryName(name.toString()))
                return Problem{Fault::UnsafeEntryName, {}, {}, name.toString()};

        Word word{written.toString(), picture.toString(), sound.toString(), {}, {}, {}, {}, entry};
        if (!validWrittenWord(word.written)) {
            result.leftOut.push_back(Problem{Fault::BadWord, {}, word.written, {}, kMostWordLength});
            continue;
        }
        const QString folded = word.written.toCaseFolded();
        if (seen.contains(folded)) {
            result.leftOut.push_back(Problem{Fault::RepeatedWord, {}, word.written});
            continue;
        }
        seen.insert(folded);
        set.words.push_back(std::move(word));
    }
    return result;
}

}  // namespace sets
