// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's lines, read from bytes so that the one line the game changes is changed
// and nothing else, whatever the rest of the file holds.
#include "settings/settingsfile.h"
#include "settings/settingsdisk.h"
#include <QChar>
#include <QFile>

namespace settings::settingsfile {

namespace {
// Three bytes, which parse steps over so that they do not become part of the first line's group or
// key name.
const QByteArray kByteOrderMark("\xEF\xBB\xBF");

// '\r' counts as a space, so trimming a line also takes off the first half of a \r\n ending. '\n'
// is not here because parse has already split the lines at it.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Narrows [begin, end) to leave out the spaces at its ends.
void trim(const QByteArray &bytes, qsizetype &begin, qsizetype &end)
{
    while (begin < end && isSpace(bytes[begin])) ++begin;
    while (end > begin && isSpace(bytes[end - 1])) --end;
}

// Undoes quotedWhereNeeded. Text without a quote at both ends comes back as it is, backslashes
// included.
QByteArray unquoted(const QByteArray &raw)
{
    if (raw.size() < 2 || !raw.startsWith('"') || !raw.endsWith('"')) return raw;
    QByteArray out;
    for (qsizetype i = 1; i < raw.size() - 1; ++i) {
        // The bound keeps the closing quote out of an escape: in the four bytes "a\" the backslash
        // stands just before the last quote, so it is kept and the value is a\. A backslash before
        // any other character stays too.
        if (raw[i] == '\\' && i + 1 < raw.size() - 1 && (raw[i + 1] == '"' || raw[i + 1] == '\\')) ++i;
        out += raw[i];
    }
    return out;
}

QByteArray quotedWhereNeeded(const QByteArray &text)
{
    // Spaces at the ends would be trimmed by parse, and text that begins with a quote could lose
    // its quotes in unquoted. Everything else, the empty text too, reads back the same without
    // quotes.
    if (text == text.trimmed() && !text.startsWith('"')) return text;
    QByteArray out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

// The length of the UTF-8 sequence that begins at i, with its code point in c; 0 where the bytes
// there are no UTF-8.
int utf8At(const QByteArray &b, qsizetype i, char32_t &c)
{
    // char may be signed; without the cast a byte above 0x7F could turn into a huge lead value.
    const auto byte = [&b](qsizetype k) { return static_cast<unsigned char>(b[k]); };
    const unsigned lead = byte(i);
    int n;
    char32_t least;
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    // least is the smallest code point that needs n bytes; the last check holds c against it.
    if ((lead & 0xE0) == 0xC0) n = 2, c = lead & 0x1F, least = 0x80;
    else if ((lead & 0xF0) == 0xE0) n = 3, c = lead & 0x0F, least = 0x800;
    else if ((lead & 0xF8) == 0xF0) n = 4, c = lead & 0x07, least = 0x10000;
    else return 0;
    if (i + n > b.size()) return 0;
    for (int k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses overlong forms, surrogates and what lies beyond Unicode. The bytes C0 80 give c = 0,
    // below the least of 0x80 for two bytes, so they are no UTF-8.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

// got is how many bytes were really read into the buffer. The caller must try for more than
// kMostBytes, or a longer file could not be told from one that just fits.
void keepRead(Loaded &loaded, QByteArray bytes, qsizetype got)
{
    bytes.truncate(got);
    if (got > kMostBytes) {
        loaded.cut = true;
        bytes.truncate(kMostBytes);
        // Drops the line the limit split. With no newline at all lastIndexOf gives -1, and nothing
        // is kept.
        bytes.truncate(bytes.lastIndexOf('\n') + 1);
    }
    loaded.status = Loaded::Read;
    loaded.bytes = std::move(bytes);
}

QList<Line> parse(const QByteArray &bytes)
{
    QList<Line> lines;
    QByteArray group;
    // A newline at the very end starts no further line, since at then equals the size and the loop
    // stops.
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
                // A [ without its ] does not change group, so the entries after it still belong to
                // the group before.
                line.kind = Line::Other;
            }
        } else if (const qsizetype equals = bytes.indexOf('=', begin); equals > begin && equals < end) {
            // For the line "k = v" at the start of a file, equals is 2; trimming moves nameEnd
            // from 2 to 1 and valueBegin from 3 to 4, and valueEnd is 5. A line with nothing
            // before its = never gets here and is Other.
            qsizetype nameEnd = equals, valueBegin = equals + 1, valueEnd = end;
            trim(bytes, begin, nameEnd);
            trim(bytes, valueBegin, valueEnd);
            line.kind = Line::Entry;
            line.group = group;
            line.name = bytes.mid(begin, nameEnd - begin);
            // Offsets into the whole file, not the line, so withValue can replace just these
            // bytes.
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
    if (value.contains(QLatin1Char('\n'))) return std::nullopt;
    const QByteArray text = quotedWhereNeeded(value.toUtf8());
    // The offsets in lines hold for bytes as given, so each way out below uses them for one edit
    // at most and returns.
    const QList<Line> lines = parse(bytes);
    const qsizetype firstEnd = bytes.indexOf('\n');
    // New lines end as the file's first line does; a file without a newline gets \n.
    const QByteArray eol = firstEnd > 0 && bytes[firstEnd - 1] == '\r' ? "\r\n" : "\n";
    QByteArray out = bytes;
    for (auto line = lines.crbegin(); line != lines.crend(); ++line)
        if (line->kind == Line::Entry && line->group == group && line->name == name)
            return out.replace(line->valueBegin, line->valueEnd - line->valueBegin, text);
    const QByteArray entry = name + '=' + text + eol;
    // The entry goes right below the group's last header, ahead of its other entries. When that
    // header ends the file without a newline, one is put in first: "[a]" becomes "[a]\nk=v\n".
    for (auto line = lines.crbegin(); line != lines.crend(); ++line)
        if (line->kind == Line::Group && line->group == group)
            return out.insert(line->next, (out.endsWith('\n') || line->next < out.size() ? QByteArray() : eol) + entry);
    // Ends an unfinished last line, then leaves a blank one before the new group: "x=1" becomes
    // "x=1\n\n[a]\nk=v\n".
    if (!out.isEmpty() && !out.endsWith('\n')) out += eol;
    if (!lines.isEmpty() && lines.last().kind != Line::Blank) out += eol;
    return out + '[' + group + ']' + eol + entry;
}

QString shown(const QByteArray &bytes, int most)
{
    QString out;
    for (qsizetype i = 0; i < bytes.size();) {
        // Asked only while bytes are left, so a text that just fills the limit gets no ellipsis.
        if (out.size() >= most) return out + QChar(0x2026);
        char32_t c;
        const int n = utf8At(bytes, i, c);
        if (n > 0 && QChar::isPrint(c)) {
            out += QString::fromUcs4(&c, 1);
            i += n;
        } else {
            // One byte at a time, so an unprintable pair such as C2 80 comes out as \xc2\x80.
            out += QStringLiteral("\\x%1").arg(unsigned(static_cast<unsigned char>(bytes[i])), 2, 16, QLatin1Char('0'));
            ++i;
        }
    }
    return out;
}

bool isUtf8(const QByteArray &bytes)
{
    char32_t c;
    // n is set in the body before i += n uses it. Empty input passes.
    for (qsizetype i = 0, n; i < bytes.size(); i += n)
        if ((n = utf8At(bytes, i, c)) == 0) return false;
    return true;
}

}  // namespace settings::settingsfile
