// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's lines, read from bytes so that the one line the game changes is changed
// and nothing else, whatever the rest of the file holds.
#include "settings/settingsfile.h"
#include "settings/settingsdisk.h"
#include <QFile>

namespace settings::settingsfile {

namespace {
// Turns the bytes of a settings file into lines that remember where they lie, and puts one value
// in place without disturbing the bytes around it. parse() trims, sorts and unquotes each line,
// recording offsets into the very bytes it was given. withValue() parses the same bytes and uses
// those offsets to replace a value or insert an entry, quoting the text so that a later parse()
// gives it back. keepRead() stands before both, limiting what was read to whole lines.
const QByteArray kByteOrderMark("\xEF\xBB\xBF");

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Narrows [begin, end) to leave out the spaces at its ends.
void trim(const QByteArray &bytes, qsizetype &begin, qsizetype &end)
{
    while (begin < end && isSpace(bytes[begin])) ++begin;
    while (end > begin && isSpace(bytes[end - 1])) --end;
}

// A backslash is dropped only before a quote or another backslash, so "C:\dir" keeps its own while
// "a\"b" gives a"b. The closing quote is never taken as escaped: "dir\" gives dir\.
QByteArray unquoted(const QByteArray &raw)
{
    if (raw.size() < 2 || !raw.startsWith('"') || !raw.endsWith('"')) return raw;
    QByteArray out;
    for (qsizetype i = 1; i < raw.size() - 1; ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size() - 1 && (raw[i + 1] == '"' || raw[i + 1] == '\\')) ++i;
        out += raw[i];
    }
    return out;
}

// Bare text would lose its outer spaces to trim(), and a leading quote could be taken for the
// quoting itself; other text, backslashes included, goes in as it is.
QByteArray quotedWhereNeeded(const QByteArray &text)
{
    if (text == text.trimmed() && !text.startsWith('"')) return text;
    QByteArray out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

}  // namespace

void keepRead(Loaded &loaded, QByteArray bytes, qsizetype got)
{
    bytes.truncate(got);
    // The one byte beyond the limit shows that the file goes on. With no newline in what is kept,
    // lastIndexOf gives -1 and nothing remains.
    if (got > kMostBytes) {
        loaded.cut = true;
        bytes.truncate(kMostBytes);
        bytes.truncate(bytes.lastIndexOf('\n') + 1);
    }
    loaded.status = Loaded::Read;
    loaded.bytes = std::move(bytes);
}

QList<Line> parse(const QByteArray &bytes)
{
    QList<Line> lines;
    QByteArray group;
    // The mark is skipped but still counted, so offsets hold for the whole of bytes.
    for (qsizetype at = bytes.startsWith(kByteOrderMark) ? kByteOrderMark.size() : 0; at < bytes.size();) {
        const qsizetype lineEnd = bytes.indexOf('\n', at);
        Line line;
        line.number = int(lines.size()) + 1;
        line.next = lineEnd < 0 ? bytes.size() : lineEnd + 1;
        qsizetype begin = at, end = lineEnd < 0 ? bytes.size() : lineEnd;
        trim(bytes, begin, end);
        at = line.next;
        if (begin == end) {
            line.kind = Line::Blank;
        } else if (bytes[begin] == ';' || bytes[begin] == '#') {
            line.kind = Line::Comment;
        } else if (bytes[begin] == '[') {
            if (end - begin >= 2 && bytes[end - 1] == ']') {
                qsizetype nameBegin = begin + 1, nameEnd = end - 1;
                trim(bytes, nameBegin, nameEnd);
                group = bytes.mid(nameBegin, nameEnd - nameBegin);
                line.kind = Line::Group;
                line.group = group;
            } else {
                // The group in force stays that of the last well-formed header.
                line.kind = Line::Other;
            }
        } else if (const qsizetype equals = bytes.indexOf('=', begin); equals > begin && equals < end) {
            // The search for '=' can run into later lines, hence the check against end; a line
            // starting with '=' has no name and is no entry.
            qsizetype nameEnd = equals, valueBegin = equals + 1, valueEnd = end;
            trim(bytes, begin, nameEnd);
            trim(bytes, valueBegin, valueEnd);
            line.kind = Line::Entry;
            line.group = group;
            line.name = bytes.mid(begin, nameEnd - begin);
            line.valueBegin = valueBegin;
            line.valueEnd = valueEnd;
            line.value = unquoted(bytes.mid(valueBegin, valueEnd - valueBegin));
        } else {
            line.kind = Line::Other;
        }
        lines.append(line);
    }
    return lines;
}

std::optional<QByteArray> withValue(const QByteArray &bytes, const QByteArray &group, const QByteArray &name,
                                    const QString &value)
{
    // A newline would split the value into two lines, even within quotes.
    if (value.contains(QLatin1Char('\n'))) return std::nullopt;
    const QByteArray text = quotedWhereNeeded(value.toUtf8());
    const QList<Line> lines = parse(bytes);
    const qsizetype firstEnd = bytes.indexOf('\n');
    const QByteArray eol = firstEnd > 0 && bytes[firstEnd - 1] == '\r' ? "\r\n" : "\n";
    QByteArray out = bytes;
    // Searched from the end, so the last of repeated entries is the one changed.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line)
        if (line->kind == Line::Entry && line->group == group && line->name == name)
            return out.replace(line->valueBegin, line->valueEnd - line->valueBegin, text);
    // With no such entry, it goes directly below the group's last header, which first gets a line
    // ending if it closes the file without one.
    const QByteArray entry = name + '=' + text + eol;
    for (auto line = lines.crbegin(); line != lines.crend(); ++line)
        if (line->kind == Line::Group && line->group == group)
            return out.insert(line->next, (out.endsWith('\n') || line->next < out.size() ? QByteArray() : eol) + entry);
    if (!out.isEmpty() && !out.endsWith('\n')) out += eol;
    if (!lines.isEmpty() && lines.last().kind != Line::Blank) out += eol;
    return out + '[' + group + ']' + eol + entry;
}

}  // namespace settings::settingsfile
