// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How GoogleTest shows Qt's values and the question table's rows in a failure: as the words and
// numbers they hold rather than their bytes. Every test file includes it, so that each value is
// printed alike everywhere.
#pragma once
#include "questiontable.h"
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

inline void PrintTo(const QByteArray &b, std::ostream *os)
{
    *os << ::testing::PrintToString(std::string(b.constData(), std::size_t(b.size())));
}
inline void PrintTo(const QString &s, std::ostream *os)
{
    if (s.isNull()) *os << "null QString";
    else PrintTo(s.toUtf8(), os);
}
inline void PrintTo(const QPoint &p, std::ostream *os) { *os << "(" << p.x() << ", " << p.y() << ")"; }
inline void PrintTo(const QSize &s, std::ostream *os) { *os << s.width() << "x" << s.height(); }
inline void PrintTo(const QRect &r, std::ostream *os)
{
    *os << r.width() << "x" << r.height() << (r.x() < 0 ? "" : "+") << r.x() << (r.y() < 0 ? "" : "+") << r.y();
}

// A C string compared with a QString or a QByteArray is compared by its text, so it is shown as
// text, as GoogleTest does itself beside a std::string.
namespace testing::internal {
template <typename Char, typename Text> struct CStringAsText {
    static std::string Format(Char *value) { return ::testing::PrintToString(value); }
};
template <> class FormatForComparison<char *, QString> : public CStringAsText<char, QString> {};
template <> class FormatForComparison<const char *, QString> : public CStringAsText<const char, QString> {};
template <> class FormatForComparison<char *, QByteArray> : public CStringAsText<char, QByteArray> {};
template <> class FormatForComparison<const char *, QByteArray> : public CStringAsText<const char, QByteArray> {};
}  // namespace testing::internal

namespace expected {
inline void PrintTo(Slot s, std::ostream *os) { *os << (s == Left ? "Left" : s == Right ? "Right" : "Lower"); }
inline void PrintTo(const SlotPlace &p, std::ostream *os) { *os << "{top " << p.top << ", left " << p.left << "}"; }
inline void PrintTo(const Question &q, std::ostream *os)
{
    *os << "question " << q.n << " {" << ::testing::PrintToString(q.r1) << ", " << ::testing::PrintToString(q.r2)
        << ", " << ::testing::PrintToString(q.r3) << "; r1 ";
    PrintTo(q.r1Slot, os);
    *os << (q.r1AutoSize ? ", autosize" : "") << ", r1 width " << q.r1Width << ", r1 left " << q.r1Left << "; picture "
        << q.pictureWidth << "x" << q.pictureHeight << "+" << q.pictureLeft << "+" << q.pictureTop
        << (q.stretch ? " stretched" : "") << "}";
}
}  // namespace expected
