// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The import of a file chosen by its name, shared by the command line and the window.
#include "wordmaker/fileimport.h"
#include "language/text.h"
#include "sets/limits.h"
#include "wordmaker/jclicimport.h"
#include "wordmaker/picturelibrary.h"
#include "wordmaker/tableimport.h"
#include <QFileInfo>
#include <QSet>

namespace wordmaker {

namespace {
// Brings a teacher's file into a draft: the file's name alone picks the JClic or the table reader,
// and the words read are then merged into the draft's own. The same name can give an untitled set
// its title. The match here is case-sensitive, so importFile passes the name in lower case.
bool isJClic(const QString &name)
{
    return name.endsWith(QLatin1String(".jclic.zip")) || name.endsWith(QLatin1String(".jclic"));
}
}  // namespace

Imported importFile(const QString &path, const PictureLibrary *library)
{
    if (isJClic(QFileInfo(path).fileName().toLower())) return importJClic(path);
    return importTable(path, library);
}

QString importedTitle(const QString &path)
{
    QString name = QFileInfo(path).fileName();
    // completeBaseName drops just the last suffix and would leave "farm.jclic" of
    // "farm.jclic.zip", so JClic's endings are cut whole here.
    for (const QLatin1String kind : {QLatin1String(".jclic.zip"), QLatin1String(".jclic")})
        if (name.endsWith(kind, Qt::CaseInsensitive)) {
            name.chop(kind.size());
            return name.left(sets::kMostTitleLength).trimmed();
        }
    return QFileInfo(path).completeBaseName().left(sets::kMostTitleLength).trimmed();
}

int addImported(Draft &draft, Imported &imported)
{
    QSet<QString> inSet;
    for (const DraftWord &word : draft.words) inSet.insert(word.written.toCaseFolded());
    int added = 0;
    for (DraftWord &word : imported.words) {
        if (inSet.contains(word.written.toCaseFolded())) {
            imported.leftOut << language::tr("message", "'%1' ya está en el juego: no se añade").arg(word.written);
        } else if (draft.words.size() >= std::size_t(sets::kMostWords)) {
            imported.leftOut << language::tr("message", "'%1': el juego ya tiene %2 palabras, las que puede tener")
                                    .arg(word.written)
                                    .arg(sets::kMostWords);
        } else {
            // Noted before the move below takes the text away; a second "Sol" or "sol" later in
            // the same import is then left out too.
            inSet.insert(word.written.toCaseFolded());
            draft.words.push_back(std::move(word));
            ++added;
        }
    }
    // Words left out go as well; their lines stay in leftOut.
    imported.words.clear();
    return added;
}

}  // namespace wordmaker
