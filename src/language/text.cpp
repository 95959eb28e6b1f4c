// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogues are Qt's .qm files, made from po/ by the build and embedded in the program; a text
// is looked up in each catalogue of the chain in turn, and a text none has is the Spanish source.
#include "language/text.h"
#include "language/catalogues.h"
#include <QDir>
#include <QTranslator>
#include <memory>
#include <vector>

namespace language {

namespace {
// Loaded at the start, before any other thread begins, and only read after: the record's writer
// says its lines from a thread of its own, and Qt's translator is read safely from several.
struct Loaded {
    QString code;
    std::unique_ptr<QTranslator> translator;
};
std::vector<Loaded> &loaded()
{
    static std::vector<Loaded> catalogues;
    return catalogues;
}

const QString kFolder = QStringLiteral(":/translations");
}  // namespace

QStringList builtInCatalogues()
{
    QStringList codes;
    for (const QString &file : QDir(kFolder).entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name))
        codes.append(file.chopped(3));
    return codes;
}

void loadCatalogues(const QStringList &codes)
{
    loaded().clear();
    for (const QString &code : codes) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(kFolder + QLatin1Char('/') + code + QStringLiteral(".qm")))
            loaded().push_back({code, std::move(translator)});
    }
}

QStringList catalogues()
{
    QStringList codes;
    for (const Loaded &l : loaded()) codes.append(l.code);
    return codes;
}

QString tr(const char *context, const char *source)
{
    for (const Loaded &l : loaded()) {
        // lconvert keeps a PO file's context as Qt's disambiguation, under no context of Qt's.
        const QString text = l.translator->translate("", source, context);
        if (!text.isEmpty()) return text;
    }
    return QString::fromUtf8(source);
}

}  // namespace language
