// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The lines that tell a teacher what is wrong with a word set.
#include "sets/problem.h"
#include "language/text.h"
#include "sets/limits.h"

namespace sets {

// Rests on the order in which Fault declares its values: everything from CannotOpen up to and
// including TooFewLeft refuses the set, and BadWord, the next one, already gives false. A new
// fault that refuses the set has to be declared before TooFewLeft, or it would pass for a matter
// of one word.
bool refusesTheSet(Fault fault) { return fault <= Fault::TooFewLeft; }

// Each case picks a translated template and fills it with a single arg() call taking strings only,
// which is why numbers go through QString::number first. Qt replaces all the places in one pass
// that way, so a file or entry whose own name contains "%2" is shown as it is; chained arg() calls
// would fill that in too.
QString line(const Problem &p)
{
    // Already in the unit its message names: Archive passes kMostSetBytes / kMegabyte, so the text
    // reads 64 and not 67108864.
    const QString limit = QString::number(p.limit);
    // No default case, so a compiler that checks switches over enums can point out a Fault added
    // without its line.
    switch (p.fault) {
    case Fault::CannotOpen: return language::tr("message", "%1: no se puede abrir").arg(p.file);
    case Fault::NotAZip: return language::tr("message", "%1: no es un archivo zip que se pueda leer").arg(p.file);
    case Fault::NoZipReader:
        return language::tr("message", "%1: no se puede leer: falta en el sistema la biblioteca libzip").arg(p.file);
    case Fault::UnsafeEntryName:
        return language::tr("message",
                            "%1: la entrada '%2' no se puede leer sin riesgo: sale del archivo o es un enlace")
            .arg(p.file, p.entry);
    case Fault::EntryTooBig:
        return language::tr("message", "%1: la entrada '%2' pasa del límite de %3 MB").arg(p.file, p.entry, limit);
    case Fault::SetTooBig: return language::tr("message", "%1: pasa del límite de %2 MB").arg(p.file, limit);
    // Here the limit is a count of entries, 1024 from Archive, with no unit to divide by.
    case Fault::TooManyEntries: return language::tr("message", "%1: tiene más de %2 entradas").arg(p.file, limit);
    case Fault::NoDescription: return language::tr("message", "%1: no tiene set.json").arg(p.file);
    case Fault::NotJson:
        return language::tr("message", "%1: set.json no es JSON válido (en el carácter %2)")
            .arg(p.file, QString::number(p.found));
    case Fault::NotAnObject: return language::tr("message", "%1: set.json no es un objeto JSON").arg(p.file);
    // `entry` carries the version's text here, not the name of an entry.
    case Fault::NewerFormat:
        return language::tr("message", "%1: es de una versión más nueva del formato (%2); este juego lee la %3.x")
            .arg(p.file, p.entry, QString::number(kFormatMajor));
    case Fault::BadField:
        return language::tr("message", "%1: set.json: falta el campo '%2' o no es válido").arg(p.file, p.entry);
    // The message needs two bounds and a Problem holds one limit, so both come from limits.h: 4
    // and 60.
    case Fault::WordCount:
        return language::tr("message", "%1: tiene %2 palabras, y debe tener de %3 a %4")
            .arg(p.file, QString::number(p.found), QString::number(kFewestWords), QString::number(kMostWords));
    // The limit is a minimum here, the words still needed, where in other cases it is a maximum.
    case Fault::TooFewLeft:
        return language::tr("message", "%1: solo quedan %2 palabras que se pueden jugar; hacen falta %3")
            .arg(p.file, QString::number(p.found), limit);
    case Fault::BadWord:
        return language::tr(
                   "message",
                   "%1: la palabra '%2' se deja fuera: debe tener de 1 a %3 letras, espacios, guiones o apóstrofos")
            .arg(p.file, p.word, limit);
    case Fault::RepeatedWord:
        return language::tr("message", "%1: la palabra '%2' se deja fuera: está repetida").arg(p.file, p.word);
    case Fault::WordTooWide:
        return language::tr("message", "%1: la palabra '%2' se deja fuera: es demasiado larga para la vela")
            .arg(p.file, p.word);
    case Fault::PictureMissing:
        return language::tr("message", "%1: la palabra '%2' se deja fuera: falta su dibujo '%3'")
            .arg(p.file, p.word, p.entry);
    case Fault::PictureTooBig:
        return language::tr("message", "%1: la palabra '%2' se deja fuera: su dibujo '%3' pasa del límite de %4 MB")
            .arg(p.file, p.word, p.entry, limit);
    // The limit is in pixels and holds for each side, so both measures are shown.
    case Fault::PictureTooLarge:
        return language::tr(
                   "message",
                   "%1: la palabra '%2' se deja fuera: su dibujo '%3' mide %4 × %5 píxeles, y el límite es %6 por lado")
            .arg(p.file, p.word, p.entry, QString::number(p.width), QString::number(p.height), limit);
    case Fault::PictureUnreadable:
        return language::tr("message", "%1: la palabra '%2' se deja fuera: su dibujo '%3' no se puede leer")
            .arg(p.file, p.word, p.entry);
    case Fault::SoundMissing:
        return language::tr("message", "%1: la palabra '%2' se juega sin sonido: falta '%3'")
            .arg(p.file, p.word, p.entry);
    case Fault::SoundTooBig:
        return language::tr("message", "%1: la palabra '%2' se juega sin sonido: '%3' pasa del límite de %4 MB")
            .arg(p.file, p.word, p.entry, limit);
    case Fault::SoundTooLong:
        return language::tr("message", "%1: la palabra '%2' se juega sin sonido: '%3' dura más de %4 segundos")
            .arg(p.file, p.word, p.entry, limit);
    case Fault::SoundUnreadable:
        return language::tr("message",
                            "%1: la palabra '%2' se juega sin sonido: '%3' no es un sonido WAV que se pueda leer")
            .arg(p.file, p.word, p.entry);
    }
    // Reached only by a value outside the enumerators; the file's name alone is still returned.
    return p.file;
}

}  // namespace sets
