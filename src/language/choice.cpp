// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the desktop's language as gettext does, keeping the modifier that Qt's QLocale drops, and
// walks each code's fallbacks to the catalogues built into the program.
#include "language/choice.h"
#include "language/catalogues.h"
#include <QDir>

namespace language {

QStringList available()
{
    QStringList codes = builtInCatalogues();
    codes.prepend(QLatin1String(kSource));
    return codes;
}

QStringList fallbacks(const QString &code)
{
    // language[_territory][.codeset][@modifier], matched without case and with "-" read as "_": the
    // codes are written as gettext writes them, "pt-BR" and "EU" as "pt_BR" and "eu".
    QString rest = code.trimmed().replace(QLatin1Char('-'), QLatin1Char('_'));
    QString modifier;
    if (const qsizetype at = rest.indexOf(QLatin1Char('@')); at >= 0) {
        modifier = rest.mid(at).toLower();
        rest.truncate(at);
    }
    if (const qsizetype dot = rest.indexOf(QLatin1Char('.')); dot >= 0) rest.truncate(dot);
    const QString lang = rest.section(QLatin1Char('_'), 0, 0).toLower();
    const QString territory = rest.contains(QLatin1Char('_'))
                                  ? lang + QLatin1Char('_') + rest.section(QLatin1Char('_'), 1, 1).toUpper()
                                  : QString();
    QStringList out;
    const auto add = [&out](const QString &c) {
        if (!c.isEmpty() && !out.contains(c)) out.append(c);
    };
    if (lang.isEmpty()) return out;
    if (!modifier.isEmpty()) {
        if (!territory.isEmpty()) add(territory + modifier);
        add(lang + modifier);
    }
    add(territory);
    add(lang);
    return out;
}

QStringList catalogueChain(const QStringList &codes)
{
    const QStringList have = builtInCatalogues();
    QStringList chain;
    for (const QString &code : codes)
        for (const QString &each : fallbacks(code)) {
            // Spanish is the source, which has every text: no language after it is asked.
            if (each == QLatin1String(kSource)) return chain;
            if (have.contains(each) && !chain.contains(each)) chain.append(each);
        }
    return chain;
}

QString firstAvailable(const QStringList &codes)
{
    const QStringList have = available();
    for (const QString &code : codes)
        for (const QString &each : fallbacks(code))
            if (have.contains(each)) return each;
    return {};
}

bool isKnown(const QString &code) { return !firstAvailable({code}).isEmpty(); }

QStringList fromEnvironment(const std::function<QString(const char *)> &variable)
{
    QString locale;
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(name);
        if (!locale.isEmpty()) break;
    }
    // gettext passes LANGUAGE by in the C locale, whose messages are the program's own.
    if (locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX")) return {};
    const QString list = variable("LANGUAGE");
    if (!list.isEmpty()) return list.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return {locale};
}

QStringList fromLanguageTags(const QStringList &tags)
{
    QStringList codes;
    for (const QString &tag : tags) {
        // language[-Script][-TERRITORY][-variant]: the script goes (no catalogue is of one script
        // apart), the territory joins with "_", and Valencian's variant is gettext's modifier.
        QStringList parts = tag.trimmed().split(QLatin1Char('-'), Qt::SkipEmptyParts);
        if (parts.isEmpty()) continue;
        QString code = parts.takeFirst().toLower();
        QString modifier;
        for (const QString &part : parts) {
            if (part.size() == 4 && part.front().isLetter()) continue;  // a script: Latn
            if (part.compare(QLatin1String("valencia"), Qt::CaseInsensitive) == 0)
                modifier = QStringLiteral("@valencia");
            else if (part.size() == 2 || (part.size() == 3 && part.front().isDigit()))
                code += QLatin1Char('_') + part.toUpper();
        }
        codes.append(code + modifier);
    }
    return codes;
}

QStringList asked(const QString &setting, const QStringList &environment)
{
    return setting.isEmpty() ? environment : QStringList{setting};
}

QString choose(const QString &setting, const QStringList &environment)
{
    const QStringList chain = catalogueChain(asked(setting, environment));
    return chain.isEmpty() ? QString::fromLatin1(kSource) : chain.first();
}

void use(const QStringList &codes) { loadCatalogues(catalogueChain(codes)); }

void use(const QString &code) { use(QStringList{code}); }

}  // namespace language
