// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Puts the letters of a translated play word on the cloth's five labels, in the Spanish letters'
// places, so that the labels keep their blanks, their places and their order from the top.
#include "language/playword.h"

namespace language {

bool fitsTheCloth(const QString &word)
{
    if (word.size() != kPlayWordLetters) return false;
    for (const QChar c : word)
        if (!c.isLetter()) return false;
    return true;
}

QString letterCaption(const QString &caption, const QString &spanish, const QString &word)
{
    if (!fitsTheCloth(word) || !fitsTheCloth(spanish)) return caption;
    QString out = caption;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const qsizetype place = out[i].isSpace() ? -1 : spanish.indexOf(out[i]);
        if (place >= 0) {
            out[i] = word[place];
            break;
        }
    }
    return out;
}

}  // namespace language
