// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The class's records read, its progress said, its page and table written the user's alone.
#include "app/classtask.h"
#include "app/pagefile.h"
#include "app/terminal.h"
#include "classview/classfigures.h"
#include "classview/classpage.h"
#include "classview/classtable.h"
#include "classview/recordsfound.h"
#include "classview/setfilewords.h"
#include "language/printable.h"
#include "language/text.h"
#include "sets/setwords.h"
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cstdio>

namespace app {

namespace {
// On a terminal, one line rewritten as the reading goes; in a log, a line at each tenth.
class Progress {
public:
    // A tree of fewer than kBigTree records gets no progress at all. That is settled once here, as
    // is whether standard error is a terminal, which picks the style of line.
    explicit Progress(int records) : big_(records >= kBigTree), terminal_(isTerminal(stderr)) {}
    // The line rewritten on a terminal carries no newline of its own; without this one the next
    // message would run on from the percentage.
    ~Progress()
    {
        if (shown_ && terminal_) std::fputc('\n', stderr);
    }
    void operator()(int done, int total)
    {
        if (!big_ || total <= 0) return;
        const int percent = int(qint64(done) * 100 / total);
        // A terminal gets a line for each new percent, a log only for each new tenth and for the
        // last record. With 200 records, done 19 is 9 % and a log stays silent, because last_
        // starts at -1 and -1 / 10 is 0, as 9 / 10 is; done 20 is 10 % and is written.
        if (percent == last_ || (!terminal_ && percent / 10 == last_ / 10 && done != total)) return;
        last_ = percent;
        shown_ = true;
        const QString line = QStringLiteral("ondileta: ") +
                             language::tr("message", "leyendo los registros de la clase: %1 %").arg(percent);
        std::fprintf(stderr, terminal_ ? "\r%s" : "%s\n", language::printable(line).toLocal8Bit().constData());
        std::fflush(stderr);
    }

private:
    const bool big_, terminal_;
    bool shown_ = false;
    int last_ = -1;
};
}  // namespace

RecordTask runClassTask(const CommandLine &options, const QString &cache,
                        const std::vector<sets::SetSource> &setSources)
{
    const classview::RecordsFound found = classview::findRecords(options.classFolders);
    const classview::Narrowing narrowing{options.since, options.until, options.classSet};
    classview::ClassFigures figures;
    {
        // The inner scope destroys progress, and so ends the terminal's line, before the messages
        // about unread records are written.
        Progress progress(int(found.files.size()));
        figures = classview::classFigures(found, narrowing, QDate::currentDate(),
                                          [&progress](int done, int total) { progress(done, total); });
    }
    for (const classview::Unread &u : figures.unread)
        say(stderr, language::tr("message", "no se lee %1: %2").arg(u.path, u.why));
    if (!figures.setAsked.isEmpty()) {
        say(stderr, language::tr("message",
                                 "ning\u00fan juego de palabras jugado se llama \"%1\"; no se escribe la "
                                 "p\u00e1gina de la clase")
                        .arg(figures.setAsked));
        return {1, {}};
    }
    // A command, not a game: the sets' files are read here, with nothing to keep answering.
    QSet<QUuid> played;
    // A set is looked up by its id, so those with a null id are left out; the QSet asks for each
    // id once.
    for (const classview::ClassSet &set : figures.sets)
        if (!set.id.isNull()) played.insert(set.id);
    if (!played.isEmpty()) {
        QHash<QUuid, QStringList> files;
        const QHash<QUuid, sets::SetWords> found = sets::setWords(setSources, played);
        for (auto at = found.constBegin(); at != found.constEnd(); ++at) files.insert(at.key(), at->words);
        classview::addSetFileWords(figures, files);
    }
    if (!options.csvFile.isEmpty()) {
        const QString table = QFileInfo(options.csvFile).absoluteFilePath();
        // A table that cannot be written ends the command with status 1 before any page is tried.
        if (!writePage(table, classview::classTable(figures))) return {1, {}};
        std::printf("%s\n", qPrintable(language::printable(table)));
    }
    QString target = options.reportFile;
    if (target.isEmpty()) {
        if (!options.csvFile.isEmpty()) {
            std::fflush(stdout);
            return {0, {}};
        }
        // The page names the pupils: it is kept from other users, as the child's report is.
        if (!QDir().mkpath(cache)) {
            say(stderr, language::tr("message", "no se puede crear la carpeta %1 para el informe").arg(cache));
            return {1, {}};
        }
        // This comes after mkpath, since the folder must exist, and before writePage, so that the
        // page is not written into the folder while others may still read it.
        keepFolderPrivate(cache);
        target = QDir(cache).filePath(QStringLiteral("class.html"));
    }
    target = QFileInfo(target).absoluteFilePath();
    if (!writePage(target, classview::classPage(figures, narrowing, QDateTime::currentDateTime()))) return {1, {}};
    std::printf("%s\n", qPrintable(language::printable(target)));
    std::fflush(stdout);
    // The path goes back only for the page in the cache; with --report it is empty, and there is
    // nothing to open.
    return {0, options.reportFile.isEmpty() ? target : QString()};
}

}  // namespace app
