// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The word maker's window. The saves and the copies of the work are written on a thread of their
// own, so that a slow disk never holds the window still.
#include "words/wordwindow.h"
#include "language/text.h"
#include "sets/limits.h"
#include "sets/setdescription.h"
#include "sets/setmedia.h"
#include "sound/player.h"
#include "wordmaker/draftcopy.h"
#include "wordmaker/fileimport.h"
#include "wordmaker/recording.h"
#include "wordmaker/setreading.h"
#include "wordmaker/setwriting.h"
#include "wordmaker/voice.h"
#include "words/librarypicker.h"
#include "words/microphone.h"
#include "words/sailpreview.h"
#include "words/wordlist.h"
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace words {

namespace {
constexpr int kCopyDelayMs = 2000;      // the copy waits for a pause in the typing
// In milliseconds. Past this the destructor stops waiting and leaves the thread running.
constexpr int kMicrophoneEndMs = 3000;  // how long a closing window gives the microphone's thread

// What `places_.ask` is where the window's maker gives no other. A dialog turned down returns an
// empty string, which the callers take as nothing chosen.
QString askWithDialog(QWidget *parent, Asked asked, const QString &folder)
{
    switch (asked) {
    case Asked::OpenSet:
        return QFileDialog::getOpenFileName(parent, language::tr("message", "Abrir un juego de palabras"), folder,
                                            language::tr("message", "Juegos de palabras (*.ondileta)"));
    case Asked::SaveSet:
        return QFileDialog::getSaveFileName(parent, language::tr("message", "Guardar el juego de palabras"), folder,
                                            language::tr("message", "Juegos de palabras (*.ondileta)"));
    case Asked::Picture:
        return QFileDialog::getOpenFileName(parent, language::tr("message", "Elegir el dibujo"), folder,
                                            language::tr("message", "Dibujos (*.png *.jpg *.jpeg *.gif *.svg)"));
    case Asked::Sound:
        return QFileDialog::getOpenFileName(parent, language::tr("message", "Elegir el sonido"), folder,
                                            language::tr("message", "Sonidos (*.wav *.mp3 *.ogg)"));
    case Asked::Import:
        return QFileDialog::getOpenFileName(
            parent, language::tr("message", "Importar una tabla o un proyecto de JClic"), folder,
            language::tr("message", "Tablas y proyectos de JClic (*.csv *.tsv *.txt *.jclic *.jclic.zip)"));
    }
    return {};
}

// The size is checked before anything is read, so a file past `most` is not loaded into memory. A
// file that does not open, one too large and an empty one all give an empty array: a caller that
// must tell them apart has to look for itself, as takePicture does with the size.
QByteArray readWhole(const QString &path, qint64 most)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > most) return {};
    return file.readAll();
}

// The object name is more than a label: build() and the import find their buttons again by it
// through findChild, which returns null for a name that matches nothing.
QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *made = new QPushButton(text, parent);
    made->setObjectName(name);
    return made;
}
}  // namespace

// The order matters: the asker and the player are settled first, build() makes the widgets, and
// newSet() then writes into them. The recovery bar can be shown or hidden only once build() has
// made it.
WordWindow::WordWindow(WordWindowPlaces places, QWidget *parent) : QMainWindow(parent), places_(std::move(places))
{
    if (!places_.ask) places_.ask = askWithDialog;
    if (!places_.output) {
        std::unique_ptr<sound::Player> player = sound::makePlayer();
        player->start();
        // The plain pointer is taken before the ownership moves to `places_.output`. It stays null
        // for a player handed in from outside, so the destructor ends only a player made here.
        ownPlayer_ = player.get();
        places_.output = std::move(player);
    }
    // One thread each, so that the tasks of a pool run one at a time in the order they were
    // started. The disk's work leans on this: a copy queued before a save is written before that
    // save removes it, and does not turn up again afterwards.
    disk_.setMaxThreadCount(1);
    voice_.setMaxThreadCount(1);
    import_.setMaxThreadCount(1);
    // Single shot, and started again by every change: it runs out only when the changes have
    // paused for its whole interval.
    copyTimer_.setSingleShot(true);
    copyTimer_.setInterval(kCopyDelayMs);
    connect(&copyTimer_, &QTimer::timeout, this, &WordWindow::keepCopy);
    build();
    newSet();
    // A copy left by a run that ended unsaved: offered back, never put in place unasked.
    recoveryBar_->setVisible(!places_.recoveryFile.isEmpty() && QFileInfo::exists(places_.recoveryFile));
}

// Nothing new may start before the waiting does, so the copy's timer stops first. The three pools
// are then waited for, and a save already queued is written out. What their tasks post back to the
// application finds the QPointer null and does nothing.
WordWindow::~WordWindow()
{
    copyTimer_.stop();
    disk_.waitForDone();
    voice_.waitForDone();
    import_.waitForDone();
    if (microphoneThread_) {
        // Ends the thread's event loop; `finished` then has the microphone deleted on its own
        // thread, before the wait below returns. Only after that may the thread object itself be
        // deleted.
        microphoneThread_->quit();
        // Qt's PulseAudio source waits for ever on a server that went away as a recording began:
        // a thread held so is left to the process's end, and the window closes all the same.
        if (microphoneThread_->wait(kMicrophoneEndMs)) {
            delete microphoneThread_;
        } else {
            // Qt Multimedia's own end would free the lock that thread waits on, and abort: the
            // process ends before it, with what it has written out.
            std::atexit([] {
                std::fflush(nullptr);
                std::_Exit(EXIT_SUCCESS);
            });
        }
    }
    // The system's sound let go of now, as the game does, not in the process's last moments.
    if (ownPlayer_) ownPlayer_->endNow();
}

// Makes the widgets from top to bottom and joins their signals to the slots. It runs once, from
// the constructor, and shows no draft: that is left to showDraft. The buttons are found by name
// for their clicks and keys, so they must exist before those loops run.
void WordWindow::build()
{
    setObjectName(QStringLiteral("wordWindow"));
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);

    // Whether the bar is seen is not settled here but by the constructor, openSet and recover.
    recoveryBar_ = new QWidget(central);
    recoveryBar_->setObjectName(QStringLiteral("recoveryBar"));
    auto *recoveryRow = new QHBoxLayout(recoveryBar_);
    recoveryRow->addWidget(
        new QLabel(language::tr("message", "Hay un trabajo sin guardar de la última vez."), recoveryBar_), 1);
    QPushButton *recoverButton =
        button(QStringLiteral("recover"), language::tr("message", "Recuperarlo"), recoveryBar_);
    QPushButton *dropButton = button(QStringLiteral("dropCopy"), language::tr("message", "Descartarlo"), recoveryBar_);
    recoveryRow->addWidget(recoverButton);
    recoveryRow->addWidget(dropButton);
    connect(recoverButton, &QPushButton::clicked, this, &WordWindow::recover);
    // Throws the copy away without touching the draft on screen.
    connect(dropButton, &QPushButton::clicked, this, [this] {
        removeCopy();
        recoveryBar_->hide();
    });
    layout->addWidget(recoveryBar_);

    auto *fileRow = new QHBoxLayout;
    QPushButton *newButton = button(QStringLiteral("new"), language::tr("message", "Nuevo"), central);
    QPushButton *openButton = button(QStringLiteral("open"), language::tr("message", "Abrir…"), central);
    QPushButton *importButton = button(QStringLiteral("import"), language::tr("message", "Importar…"), central);
    QPushButton *saveButton = button(QStringLiteral("save"), language::tr("message", "Guardar"), central);
    QPushButton *saveAsButton = button(QStringLiteral("saveAs"), language::tr("message", "Guardar como…"), central);
    QPushButton *playButton = button(QStringLiteral("play"), language::tr("message", "Jugar"), central);
    for (QPushButton *b : {newButton, openButton, importButton, saveButton, saveAsButton}) fileRow->addWidget(b);
    fileRow->addStretch(1);
    fileRow->addWidget(playButton);
    layout->addLayout(fileRow);
    // With nothing unsaved the new set comes at once. Otherwise Discard also removes the copy, so
    // that the work thrown away is not offered back at the next start, and Cancel falls through
    // both branches and changes nothing.
    connect(newButton, &QPushButton::clicked, this, [this] {
        if (!unsaved_) return newSet();
        const QMessageBox::StandardButton answer = askAboutUnsaved();
        if (answer == QMessageBox::Discard) {
            removeCopy();
            newSet();
        } else if (answer == QMessageBox::Save) {
            // The new set waits for the file to be written. Where the name is not given or the
            // write fails, newSet does not run and the work stays on screen.
            saveThen(false, [this] { newSet(); });
        }
    });
    connect(openButton, &QPushButton::clicked, this, [this] {
        const QString chosen = places_.ask(this, Asked::OpenSet, places_.setsFolder);
        if (!chosen.isEmpty()) openSet(chosen);
    });
    connect(importButton, &QPushButton::clicked, this, &WordWindow::askImport);
    connect(saveButton, &QPushButton::clicked, this, &WordWindow::save);
    connect(saveAsButton, &QPushButton::clicked, this, &WordWindow::saveAs);
    connect(playButton, &QPushButton::clicked, this, &WordWindow::play);

    auto *fields = new QFormLayout;
    title_ = new QLineEdit(central);
    title_->setObjectName(QStringLiteral("title"));
    // The field itself stops the typing at the longest title, so no message is needed for one too
    // long.
    title_->setMaxLength(sets::kMostTitleLength);
    author_ = new QLineEdit(central);
    author_->setObjectName(QStringLiteral("author"));
    licence_ = new QLineEdit(central);
    licence_->setObjectName(QStringLiteral("licence"));
    fields->addRow(language::tr("message", "Título:"), title_);
    fields->addRow(language::tr("message", "Autor:"), author_);
    fields->addRow(language::tr("message", "Licencia:"), licence_);
    credits_ = new QLabel(central);
    credits_->setObjectName(QStringLiteral("credits"));
    credits_->setWordWrap(true);
    // Plain text, so that a credit with angle brackets is shown as it stands and not taken for
    // markup.
    credits_->setTextFormat(Qt::PlainText);
    fields->addRow(QString(), credits_);
    layout->addLayout(fields);
    // textEdited comes only from the user's typing, not from setText. With textChanged, showDraft
    // filling the fields would mark a set just opened as unsaved.
    for (QLineEdit *field : {title_, author_, licence_})
        connect(field, &QLineEdit::textEdited, this, [this] {
            readFields();
            changed();
        });

    auto *middle = new QHBoxLayout;
    list_ = new WordList(central);
    middle->addWidget(list_, 2);
    auto *side = new QVBoxLayout;
    sail_ = new SailPreview(central);
    side->addWidget(sail_);
    // Each pair is the button's object name and its text; their order here is their order down the
    // column. The names are used again by `clicked` and by the table of keys, so one changed here
    // must be changed there too.
    const std::pair<const char *, QString> wordButtons[] = {
        {"addWord", language::tr("message", "Añadir palabra")},
        {"removeWord", language::tr("message", "Quitar palabra")},
        {"moveUp", language::tr("message", "Subir")},
        {"moveDown", language::tr("message", "Bajar")},
        {"choosePicture", language::tr("message", "Dibujo…")},
        {"libraryPicture", language::tr("message", "Dibujos de la biblioteca…")},
        {"pastePicture", language::tr("message", "Pegar dibujo")},
        {"chooseSound", language::tr("message", "Sonido…")},
        {"speakWord", language::tr("message", "Voz del ordenador")},
        {"recordSound", language::tr("message", "Grabar")},
    };
    for (const auto &[name, text] : wordButtons) side->addWidget(button(QString::fromLatin1(name), text, central));
    recordButton_ = findChild<QPushButton *>(QStringLiteral("recordSound"));
    if (!Microphone::builtIn()) recordButton_->setToolTip(Microphone::notHere());
    // The range is that of the value record() works out from the level, 0 for silence and 100 for
    // the loudest. The bar is seen only while a recording goes on.
    recordLevel_ = new QProgressBar(central);
    recordLevel_->setObjectName(QStringLiteral("recordLevel"));
    recordLevel_->setRange(0, 100);
    recordLevel_->setTextVisible(false);
    recordLevel_->hide();
    side->addWidget(recordLevel_);
    side->addStretch(1);
    middle->addLayout(side, 1);
    layout->addLayout(middle, 1);
    // findChild looks through everything below the window. The central widget was given the window
    // as its parent, so its buttons are found even before setCentralWidget.
    const auto clicked = [this](const char *name, auto slot) {
        connect(findChild<QPushButton *>(QString::fromLatin1(name)), &QPushButton::clicked, this, slot);
    };
    clicked("addWord", [this] { addWord(); });
    clicked("removeWord", [this] { removeWord(); });
    // The step is fixed in the lambda. Were moveWord joined to the signal directly, its `by` would
    // be the click's `checked` flag.
    clicked("moveUp", [this] { moveWord(-1); });
    clicked("moveDown", [this] { moveWord(1); });
    clicked("choosePicture", [this] { choosePicture(); });
    clicked("libraryPicture", [this] { chooseLibraryPicture(); });
    clicked("pastePicture", [this] { pastePicture(); });
    clicked("chooseSound", [this] { chooseSound(); });
    clicked("speakWord", [this] { speakWord(); });
    clicked("recordSound", [this] { record(); });
    // Bound to the list and its children, so that Ctrl+V in the title, author or licence still
    // pastes text there.
    auto *paste = new QShortcut(QKeySequence::Paste, list_, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(paste, &QShortcut::activated, this, &WordWindow::pastePicture);
    // The keys a teacher knows from other programs, each a click of its button wherever the focus
    // is, and said on the button's tip; the focus stays where the teacher is typing.
    const std::pair<const char *, QKeySequence> keys[] = {
        {"new", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"open", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"import", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I)},
        {"save", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"saveAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"play", QKeySequence(Qt::Key_F5)},
        {"addWord", QKeySequence(Qt::Key_Insert)},
        {"moveUp", QKeySequence(Qt::ALT | Qt::Key_Up)},
        {"moveDown", QKeySequence(Qt::ALT | Qt::Key_Down)},
        {"choosePicture", QKeySequence(Qt::CTRL | Qt::Key_I)},
        {"speakWord", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"recordSound", QKeySequence(Qt::CTRL | Qt::Key_R)},
    };
    for (const auto &[name, key] : keys) {
        auto *target = findChild<QPushButton *>(QString::fromLatin1(name));
        // The key goes through click(), which does nothing on a disabled button: while a file is
        // being imported, the import's key is as dead as its button.
        connect(new QShortcut(key, this), &QShortcut::activated, target, &QPushButton::click);
        target->setToolTip(key.toString(QKeySequence::NativeText));
    }
    // Delete takes a word out only from the list: in a field it is the field's own. The key alone, not
    // the system's Delete, which on X11 is Ctrl+D as well, the computer's voice's key.
    auto *remove = new QShortcut(QKeySequence(Qt::Key_Delete), list_, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(remove, &QShortcut::activated, this, &WordWindow::removeWord);

    // Plain text again: the lines carry file names and typed words, which may hold characters that
    // rich text would swallow.
    lines_ = new QLabel(central);
    lines_->setObjectName(QStringLiteral("lines"));
    lines_->setWordWrap(true);
    lines_->setTextFormat(Qt::PlainText);
    layout->addWidget(lines_);

    // The list holds no words of its own. It reports a row number, and the slots look that row up
    // in `draft_.words`, so the two must stay in the same order: a slot that changes the words
    // calls showWords afterwards.
    connect(list_, &WordList::wordEdited, this, &WordWindow::editWord);
    connect(list_, &WordList::pictureDropped, this, &WordWindow::takePicture);
    connect(list_, &WordList::playAsked, this, &WordWindow::playSound);
    // The signal brings four numbers and the slot takes none: it asks the list for its current row
    // instead.
    connect(list_, &QTableWidget::currentCellChanged, this, &WordWindow::selectionChanged);
    setCentralWidget(central);
    resize(820, 600);
}

// The copy on disk is left as it is: a caller that means to throw the work away calls removeCopy
// first. With no path, the next save asks for one.
void WordWindow::newSet()
{
    draft_ = {};
    path_.clear();
    unsaved_ = false;
    // A copy still waiting would otherwise write the blank draft over the copy of the work before
    // it.
    copyTimer_.stop();
    // After `path_` and `unsaved_` are set, since the window's title is made from both.
    showDraft();
    showLines({});
    title_->setFocus();  // a new set's title is typed first
}

// Returns whether the set is now on screen. The reader's lines are shown either way, and where no
// draft could be read the one on screen, its path and its unsaved mark are left untouched.
bool WordWindow::openSet(const QString &path)
{
    wordmaker::DraftRead read = wordmaker::readDraft(path);
    showLines(read.lines);
    if (!read.draft) return false;
    draft_ = std::move(*read.draft);
    // The library's credits in the licence given back to the words that show their pictures, so
    // that each leaves the licence with the last of them.
    if (!library_) library_ = wordmaker::PictureLibrary::load(places_.pictureLibrary);
    // Works on `draft_` in place, so it has to come after the move above and before showDraft,
    // which shows the licence as it then stands.
    library_->giveBackCredits(draft_);
    path_ = path;
    unsaved_ = false;
    // The copy is offered only where it is newer than the file's last save.
    const QFileInfo copy(places_.recoveryFile);
    // A copy of 10:00 beside a set saved at 10:05 holds nothing newer, and its bar goes. With a
    // copy of 10:07 the bar stays as it was: this line can hide it but does not bring it back.
    if (copy.exists() && copy.lastModified() <= QFileInfo(path).lastModified()) recoveryBar_->hide();
    copyTimer_.stop();
    showDraft();
    return true;
}

// Takes the copy in as the draft. One that cannot be read is named to the user and left on the
// disk, and the draft on screen stays; the bar goes in either case.
void WordWindow::recover()
{
    std::optional<wordmaker::Draft> kept = wordmaker::readDraftCopyFile(places_.recoveryFile);
    recoveryBar_->hide();
    if (!kept) {
        showLines({language::tr("message", "No se puede leer el trabajo sin guardar: %1").arg(places_.recoveryFile)});
        return;
    }
    showLines({});
    draft_ = std::move(*kept);
    path_.clear();  // the copy is not the set's file: saving asks where
    showDraft();
    // Set here rather than through changed(), which would also start the copy's timer, though the
    // copy on disk already holds this very draft.
    unsaved_ = true;
}

// Opens in the folder of the last file imported; before the first import `importFolder_` has not
// been set from a file.
void WordWindow::askImport()
{
    const QString chosen = places_.ask(this, Asked::Import, importFolder_);
    if (!chosen.isEmpty()) importFile(chosen);
}

// Reads the file on the import's own thread and hands the result to takeImported on the window's.
// The disabled button is the mark of an import under way: it stays so until takeImported returns,
// its questions included.
void WordWindow::importFile(const QString &path)
{
    // One file at a time: a second one's question would come inside the first's.
    auto *importButton = findChild<QPushButton *>(QStringLiteral("import"));
    if (!importButton->isEnabled()) return;
    importButton->setEnabled(false);
    importFolder_ = QFileInfo(path).absolutePath();
    showLines({language::tr("message", "Leyendo %1…").arg(path)});
    // The task may outlast the window. The pointer is followed only in the part posted back, which
    // runs on the window's own thread, where it cannot be deleted between the test and the call.
    QPointer<WordWindow> window(this);
    // Copied out, so that the worker thread does not reach into the window's members.
    const QString libraryFolder = places_.pictureLibrary;
    import_.start([window, path, libraryFolder] {
        // A library of the task's own: `library_` belongs to the window's thread, which may be
        // loading or using it meanwhile.
        const wordmaker::PictureLibrary library = wordmaker::PictureLibrary::load(libraryFolder);
        const wordmaker::Imported imported = wordmaker::importFile(path, &library);
        // Posted to the application object and not to the window, which may be gone by now; the
        // lambda then finds `window` null.
        QMetaObject::invokeMethod(qApp, [window, path, imported] {
            if (window) window->takeImported(path, imported);
        });
    });
}

// Three ways on: a refusal is shown; an empty set takes the words without a question; a set with
// words asks whether to add them or start afresh. Starting afresh with unsaved work asks a second
// question, and may have to wait for a save.
void WordWindow::takeImported(const QString &path, wordmaker::Imported imported)
{
    auto *importButton = findChild<QPushButton *>(QStringLiteral("import"));
    // Gives the button back at every return below. The boxes run event loops of their own, and
    // until they close the button stays disabled, so that no second import can begin under them.
    const auto done = qScopeGuard([importButton] { importButton->setEnabled(true); });
    if (!imported.refusal.isEmpty()) {
        showLines({imported.refusal});
        emit this->imported();
        return;
    }
    // What the fields hold goes into the draft first, because showDraft writes the draft back over
    // them.
    readFields();
    if (draft_.words.empty()) {
        // No words to lose: the set goes on with the fields already typed, its title the file's where it has none.
        if (draft_.title.trimmed().isEmpty()) draft_.title = wordmaker::importedTitle(path);
        const int added = wordmaker::addImported(draft_, imported);
        // The whole draft is shown, not only the list, since the title may have been filled in as
        // well. For the same reason the set is marked changed even where no word was added.
        showDraft();
        changed();
        return showImported(path, imported, added);
    }
    QMessageBox box(
        QMessageBox::Question, windowTitle(),
        language::tr("message", "¿Añadir las palabras de %1 a este juego, o empezar un juego nuevo con ellas?")
            .arg(QFileInfo(path).fileName()),
        QMessageBox::NoButton, this);
    // Both buttons have the accept role, so the box's result cannot tell them apart: the pointers
    // are kept and compared with clickedButton() below.
    QPushButton *add = box.addButton(language::tr("message", "Añadirlas a este juego"), QMessageBox::AcceptRole);
    add->setObjectName(QStringLiteral("addImported"));
    QPushButton *fresh = box.addButton(language::tr("message", "Empezar un juego nuevo"), QMessageBox::AcceptRole);
    fresh->setObjectName(QStringLiteral("newImported"));
    box.addButton(QMessageBox::Cancel)->setText(language::tr("message", "Cancelar"));
    box.setDefaultButton(add);
    box.exec();
    // The end of an import given up: a line says so, and `imported` is still sent, so that whoever
    // waits for it is not left waiting.
    const auto dropped = [this, &path] {
        showLines({language::tr("message", "No se ha importado %1").arg(path)});
        emit this->imported();
    };
    if (box.clickedButton() == add) {
        const int added = wordmaker::addImported(draft_, imported);
        // Only the words have changed, so the list and the sail are enough here and the fields are
        // left alone. With nothing added, the set does not become unsaved.
        list_->showWords(draft_.words);
        selectionChanged();
        if (added > 0) changed();
        return showImported(path, imported, added);
    }
    // The Cancel button and a box closed with Escape both end here.
    if (box.clickedButton() != fresh) return dropped();
    if (!unsaved_) return newSetOf(path, std::move(imported));
    // The work on screen is saved first, or thrown away, as a New asks.
    const QMessageBox::StandardButton answer = askAboutUnsaved();
    if (answer == QMessageBox::Discard) {
        removeCopy();
        return newSetOf(path, std::move(imported));
    }
    // Cancel stops at the first test, without a save. With Save, saveThen returns false where no
    // name is given, and the import is dropped; otherwise newSetOf runs once the file is written.
    // `imported` is copied into the lambda, as this method has returned by then.
    if (answer != QMessageBox::Save || !saveThen(false, [this, path, imported] { newSetOf(path, imported); }))
        dropped();
}

// newSet comes first, since it empties the draft: a title or words put in earlier would be lost.
// changed() comes last, so that the star goes onto the title showDraft has just set.
void WordWindow::newSetOf(const QString &path, wordmaker::Imported imported)
{
    newSet();
    draft_.title = wordmaker::importedTitle(path);
    const int added = wordmaker::addImported(draft_, imported);
    showDraft();
    changed();
    showImported(path, imported, added);
}

// Shows the short line in the window and the whole list in a dialog that does not block it.
// `imported` goes out last, when both can already be looked at.
void WordWindow::showImported(const QString &path, const wordmaker::Imported &imported, int added)
{
    const QString name = QFileInfo(path).fileName();
    const QString summary = language::tr("message", "%1: %2 palabras añadidas, %3 cosas dejadas fuera")
                                .arg(name)
                                .arg(added)
                                .arg(imported.leftOut.size());
    showLines({summary});
    // The lines the command line prints, in a window of their own: a long table's would crowd the set.
    delete findChild<QDialog *>(QStringLiteral("importReport"));
    auto *report = new QDialog(this);
    report->setObjectName(QStringLiteral("importReport"));
    // The dialog deletes itself when closed; one still open is deleted by the next import's
    // report, found by its object name.
    report->setAttribute(Qt::WA_DeleteOnClose);
    report->setWindowTitle(language::tr("message", "Importado: %1").arg(name));
    auto *column = new QVBoxLayout(report);
    auto *said = new QLabel(summary, report);
    said->setWordWrap(true);
    said->setTextFormat(Qt::PlainText);
    column->addWidget(said);
    QStringList lines = imported.taken;
    // A blank line parts the two lists only where both have something: two lines taken and one
    // left out make five, the two, the blank, the heading and the one.
    if (!imported.leftOut.isEmpty()) {
        if (!lines.isEmpty()) lines << QString();
        lines << language::tr("message", "Dejado fuera:") << imported.leftOut;
    }
    auto *text = new QPlainTextEdit(lines.join(u'\n'), report);
    text->setObjectName(QStringLiteral("importLines"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    column->addWidget(text, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, report);
    buttons->button(QDialogButtonBox::Close)->setText(language::tr("message", "Cerrar"));
    // A Close button has the reject role, so its click comes as `rejected` and not as `accepted`.
    connect(buttons, &QDialogButtonBox::rejected, report, &QDialog::close);
    column->addWidget(buttons);
    report->resize(640, 360);
    report->show();
    emit this->imported();
}

// Puts the whole of `draft_` on screen. It changes neither the draft nor `unsaved_`, but reads the
// latter and `path_` for the title, so those are to be set before the call.
void WordWindow::showDraft()
{
    title_->setText(draft_.title);
    author_->setText(draft_.author);
    licence_->setText(draft_.licence);
    list_->showWords(draft_.words);
    // Called outright, because the current row's number may be the same as before the list was
    // filled, and then no signal says that another word stands there.
    selectionChanged();
    showCredits();
    setWindowTitle(QStringLiteral("%1%2 — ondileta-words")
                       .arg(unsaved_ ? QStringLiteral("*") : QString(),
                            path_.isEmpty() ? language::tr("message", "Juego nuevo") : QFileInfo(path_).fileName()));
}

void WordWindow::showLines(const QStringList &lines) { lines_->setText(lines.join(u'\n')); }

// Brings the draft level with the three fields. Besides each edit, it runs before a save and
// before a copy, so that what is written is what is seen.
void WordWindow::readFields()
{
    draft_.title = title_->text();
    draft_.author = author_->text();
    draft_.licence = licence_->text();
}

// To be called after every change to the draft, once the change is in it: the credits shown are
// worked out again from the draft as it stands.
void WordWindow::changed()
{
    unsaved_ = true;
    showCredits();
    // Starting a running timer begins its wait anew: changes at 0 and 1.5 seconds give one copy at
    // 3.5. Without a recovery file it does not start, so keepCopy can count on having a path.
    if (!places_.recoveryFile.isEmpty()) copyTimer_.start();
    // The star goes on once, however many changes follow; a finished save sets the title again
    // without it.
    if (!windowTitle().startsWith(u'*')) setWindowTitle(u'*' + windowTitle());
}

// Checked against the draft and not only the table, as the two may differ for a moment between a
// change to the words and the showWords after it. -1 stands for no word, and callers must test for
// it before using it as an index.
int WordWindow::currentWord() const
{
    const int row = list_->currentRow();
    return row >= 0 && std::size_t(row) < draft_.words.size() ? row : -1;
}

void WordWindow::selectionChanged()
{
    const int row = currentWord();
    // The pointer reaches into the vector and is good only until the words change; that is enough,
    // as the sail takes a copy of the word.
    sail_->showWord(row >= 0 ? &draft_.words[std::size_t(row)] : nullptr);
}

void WordWindow::addWord()
{
    if (draft_.words.size() >= std::size_t(sets::kMostWords)) {
        showLines({language::tr("message", "Un juego tiene como mucho %1 palabras").arg(sets::kMostWords)});
        return;
    }
    // Just after the current word: with row 2 current the new one is row 3. In an empty set
    // currentWord() is -1, which makes it row 0.
    const int at = currentWord() + 1;
    draft_.words.insert(draft_.words.begin() + at, wordmaker::DraftWord{});
    // The list has to have the new row before it can be made current and its editor opened, so
    // that the word can be typed straight away.
    list_->showWords(draft_.words);
    list_->setCurrentCell(at, WordList::WrittenColumn);
    list_->editItem(list_->item(at, WordList::WrittenColumn));
    changed();
}

void WordWindow::removeWord()
{
    const int row = currentWord();
    if (row < 0) return;
    draft_.words.erase(draft_.words.begin() + row);
    list_->showWords(draft_.words);
    // Taking out row 1 of five leaves row 1 current, now with the next word in it. No change of
    // cell is signalled then, so the sail is told by hand.
    selectionChanged();
    changed();
}

// Changes places with the neighbour `by` rows away, -1 for up and 1 for down. At either end of the
// list nothing happens, and the set is not marked changed.
void WordWindow::moveWord(int by)
{
    const int row = currentWord();
    const int to = row + by;
    // `row` needs its own test: with no word current and `by` 1, -1 + 1 gives 0, which looks like
    // a good place to move to.
    if (row < 0 || to < 0 || std::size_t(to) >= draft_.words.size()) return;
    std::swap(draft_.words[std::size_t(row)], draft_.words[std::size_t(to)]);
    list_->showWords(draft_.words);
    // The current cell follows the word, so pressing the button again moves the same word on. This
    // is a change of cell, so the list's signal brings the sail along.
    list_->setCurrentCell(to, WordList::WrittenColumn);
    changed();
}

// The table already shows the typed text; the draft takes it only if it passes. A refused word
// leaves the draft and its unsaved mark as they were.
void WordWindow::editWord(int row, const QString &typed)
{
    if (row < 0 || std::size_t(row) >= draft_.words.size()) return;
    const QString written = typed.trimmed();
    wordmaker::DraftWord &word = draft_.words[std::size_t(row)];
    // The game's own rules: a word it could show, and no other word of the set the same but for case.
    QString refusal;
    if (!sets::validWrittenWord(written))
        refusal = language::tr("message", "'%1' no es una palabra que el juego pueda mostrar").arg(typed);
    // The row itself is skipped, or a word would clash with its own old spelling. Case folding
    // makes 'Sol' and 'sol' the same, while 'sol' may still become 'Sol' in its own row. The loop
    // ends at the first refusal, so one line is shown.
    for (std::size_t other = 0; refusal.isEmpty() && other < draft_.words.size(); ++other)
        if (other != std::size_t(row) && draft_.words[other].written.toCaseFolded() == written.toCaseFolded())
            refusal = language::tr("message", "'%1' está dos veces").arg(written);
    if (!refusal.isEmpty()) {
        showLines({refusal});
        // Back to the word as it was, once the table has finished with its edit.
        QTimer::singleShot(0, this, [this] { list_->showWords(draft_.words); });
        return;
    }
    showLines({});
    // An editor closed without a change does not make the set unsaved.
    if (word.written == written) return;
    word.written = written;
    // ' sol ' is kept as 'sol', and the cell must show it so. showWords puts new items in place of
    // the old, which would delete the one whose change is still being signalled; hence it waits
    // for the event loop.
    if (written != typed) QTimer::singleShot(0, this, [this] { list_->showWords(draft_.words); });
    changed();
}

void WordWindow::choosePicture()
{
    // The row is taken before the dialog opens, so the picture goes to the word chosen when the
    // button was pressed.
    const int row = currentWord();
    if (row < 0) return;
    const QString chosen = places_.ask(this, Asked::Picture, QString());
    if (!chosen.isEmpty()) takePicture(row, chosen);
}

// Takes a picture from the dialog or from a drop on a row. Every check comes before the word is
// touched, so a refused file leaves it the picture it had.
void WordWindow::takePicture(int row, const QString &file)
{
    if (row < 0 || std::size_t(row) >= draft_.words.size()) return;
    // A file past the set's limit is said as such, and not read.
    if (QFileInfo(file).size() > sets::kMostPictureBytes) {
        showLines({language::tr("message", "%1: pasa del límite de %2 MB")
                       .arg(file, QString::number(sets::kMostPictureBytes / sets::kMegabyte))});
        return;
    }
    const QByteArray bytes = readWhole(file, sets::kMostPictureBytes);
    // Read as the game reads a set's picture: one of its four formats, decoded whole, an SVG by Qt
    // Svg itself (its image plugin is a package of its own on some systems).
    const std::optional<sets::Picture> picture = bytes.isEmpty() ? std::nullopt : sets::readPicture(bytes);
    // A file that could not be opened arrives here too, as empty bytes, and gets the same line.
    if (!picture) {
        showLines({language::tr("message", "%1: no es un dibujo PNG, JPEG, GIF o SVG").arg(file)});
        return;
    }
    // Each side is measured by itself: one past the limit is enough to refuse, however small the
    // other. The line gives both, so that the user sees which.
    if (picture->size.width() > sets::kMostPictureSide || picture->size.height() > sets::kMostPictureSide) {
        showLines({language::tr("message", "%1: mide %2 × %3 píxeles, y el límite es %4 por lado")
                       .arg(file, QString::number(picture->size.width()), QString::number(picture->size.height()),
                            QString::number(sets::kMostPictureSide))});
        return;
    }
    wordmaker::DraftWord &word = draft_.words[std::size_t(row)];
    word.picture = bytes;
    // The format found in the bytes, not the file's ending: a PNG named .jpg is kept as a PNG.
    word.pictureFormat = picture->format;
    word.pictureSource = file;
    // A credit belongs to the picture and not to the word. Left behind, it would credit a
    // library's drawing that the word no longer shows.
    word.attribution.clear();
    showLines({});
    list_->showWords(draft_.words);
    list_->setCurrentCell(row, WordList::WrittenColumn);
    // A drop may fall on another row than the current one, which the line above then makes
    // current; where it was current already, no signal comes, so the sail is told here.
    selectionChanged();
    changed();
}

void WordWindow::chooseLibraryPicture()
{
    const int row = currentWord();
    if (row < 0) return;
    auto *picker = new LibraryPicker(places_.pictureLibrary, draft_.words[std::size_t(row)].written, this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    // Modal to this window, so that the row it was opened for stays that word's.
    picker->setWindowModality(Qt::WindowModal);
    // The row goes along in the lambda, as the choice comes after this method has returned: open()
    // does not wait for it.
    connect(picker, &LibraryPicker::picked, this,
            [this, row](const wordmaker::PictureMatch &picture) { takeLibraryPicture(row, picture); });
    picker->open();
}

// The library's pictures skip takePicture's checks of size and format. Their attribution is kept
// with the word, and changed() at the end brings it into the credits shown.
void WordWindow::takeLibraryPicture(int row, const wordmaker::PictureMatch &picture)
{
    if (row < 0 || std::size_t(row) >= draft_.words.size()) return;
    wordmaker::DraftWord &word = draft_.words[std::size_t(row)];
    word.picture = picture.svg;
    word.pictureFormat = "svg";
    word.pictureSource = picture.file;
    word.attribution = picture.attribution;
    // A word not yet typed takes the library's name for the picture, unless the set has it already.
    const auto inSet = [this](const QString &written) {
        // The same comparison as in editWord, so that no name is put in here that would be refused
        // when typed.
        for (const wordmaker::DraftWord &other : draft_.words)
            if (other.written.toCaseFolded() == written.toCaseFolded()) return true;
        return false;
    };
    // A word already typed keeps its spelling, whatever the library calls the picture. Where the
    // name is taken or not a valid word, the row stays without one.
    if (word.written.isEmpty() && sets::validWrittenWord(picture.word) && !inSet(picture.word))
        word.written = picture.word;
    showLines({});
    list_->showWords(draft_.words);
    list_->setCurrentCell(row, WordList::WrittenColumn);
    selectionChanged();
    changed();
}

void WordWindow::showCredits()
{
    // The licence is compared with its outer blanks trimmed and its inner runs of blanks made one.
    // Only where the two lines differ is there something to show, and the label is hidden
    // otherwise.
    const QString line = wordmaker::licenceLine(draft_);
    const bool credited = line != draft_.licence.simplified();
    credits_->setText(credited ? language::tr("message", "La licencia, con los créditos de los dibujos: %1").arg(line)
                               : QString());
    credits_->setVisible(credited);
}

void WordWindow::pastePicture()
{
    const int row = currentWord();
    if (row < 0) return;
    // A null image where the clipboard holds something else, such as text.
    const QImage image = QApplication::clipboard()->image();
    if (image.isNull()) {
        showLines({language::tr("message", "No hay ningún dibujo para pegar")});
        return;
    }
    // The clipboard gives pixels and not a file, while a word keeps a file's bytes: the image is
    // written as PNG, which loses nothing of it, into memory.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    wordmaker::DraftWord &word = draft_.words[std::size_t(row)];
    word.picture = png;
    word.pictureFormat = "png";
    // There is no path to name, so this word stands in its place and is what the list shows as the
    // picture's tip.
    word.pictureSource = language::tr("message", "pegado");
    word.attribution.clear();
    showLines({});
    list_->showWords(draft_.words);
    selectionChanged();
    changed();
}

void WordWindow::chooseSound()
{
    const int row = currentWord();
    if (row < 0) return;
    const QString chosen = places_.ask(this, Asked::Sound, QString());
    if (chosen.isEmpty()) return;
    // A file too large or unreadable comes back empty, and is left for setSound below to refuse.
    // `why` may stay empty then, so a general line stands ready.
    const QByteArray bytes = readWhole(chosen, sets::kMostSoundBytes);
    QString why;
    // Read as the set's writer will read it: a file it refuses is refused here, with its line.
    if (wordmaker::setSound(bytes, chosen, places_.level, &why).isEmpty()) {
        showLines({why.isEmpty()
                       ? language::tr("message", "%1: no es un sonido que se pueda leer (WAV, MP3 u Ogg)").arg(chosen)
                       : why});
        return;
    }
    wordmaker::DraftWord &word = draft_.words[std::size_t(row)];
    // The file's own bytes are kept, not what setSound made of them: that was only a trial.
    // playSound passes them through setSound again each time.
    word.sound = bytes;
    word.soundSource = chosen;
    showLines({});
    list_->showWords(draft_.words);
    changed();
}

// Needs no selection: the row comes from the button pressed. The test guards against a number the
// draft no longer has.
void WordWindow::playSound(int row)
{
    if (row < 0 || std::size_t(row) >= draft_.words.size()) return;
    const wordmaker::DraftWord &word = draft_.words[std::size_t(row)];
    QString why;
    // Through setSound first, at the level of `places_`, so that what is heard has been put
    // through the same step as at the choosing, and not the bare file. Either step failing leaves
    // `clip` empty.
    const std::optional<sound::Clip> clip =
        sound::readWav(wordmaker::setSound(word.sound, word.soundSource, places_.level, &why));
    if (!clip) {
        showLines({why});
        return;
    }
    // Kept under a path as the game keeps a set's sounds, and played by that path.
    const QString path = QStringLiteral("word:%1").arg(row + 1);
    // Kept anew at each press, and before the play that names it: the row may hold another word or
    // another sound than the last time. Row 2 goes by 'word:3'.
    places_.output->keep(path, std::make_shared<const sound::PackedClip>(sound::pack(*clip)));
    places_.output->play({path});
}

// What a slow answer is later matched against: copies of the word's text and of the sound it had
// when asked. It does not check the row, so the caller must have a good one.
WordWindow::SoundFor WordWindow::soundFor(int row) const
{
    const wordmaker::DraftWord &word = draft_.words[std::size_t(row)];
    return {word.written, word.sound};
}

// Gives a spoken or recorded sound to the word that asked for it, if it is still there. False
// means that the word was taken out, written otherwise or given another sound meanwhile; nothing
// is changed then, and the caller says so.
bool WordWindow::giveSound(const SoundFor &asked, const sound::Clip &clip, const QString &source)
{
    // Found by its written word, which is the set's own, wherever it has been moved to.
    const auto word = std::find_if(draft_.words.begin(), draft_.words.end(), [&](const wordmaker::DraftWord &w) {
        // The sound must match as well as the text, so that one chosen while the voice or the
        // microphone was at work is not written over.
        return w.written == asked.written && w.sound == asked.sound;
    });
    if (word == draft_.words.end()) return false;
    word->sound = wordmaker::wavFile(clip);
    word->soundSource = source;
    list_->showWords(draft_.words);
    changed();
    return true;
}

// The voice speaks on a thread of its own, and the window can be used meanwhile. The answer comes
// back through giveSound, which finds the word again even if it has been moved.
void WordWindow::speakWord()
{
    const int row = currentWord();
    if (row < 0) return;
    const SoundFor asked = soundFor(row);
    if (asked.written.isEmpty()) {
        showLines({language::tr("message", "Escribe la palabra antes de que la diga la voz del ordenador")});
        return;
    }
    showLines({language::tr("message", "La voz del ordenador está diciendo '%1'…").arg(asked.written)});
    QPointer<WordWindow> window(this);
    const wordmaker::SoundLevel level = places_.level;
    // With a single thread in the pool, words asked for one after another are spoken in that
    // order, each with its own `asked`.
    voice_.start([window, asked, level] {
        const bool available = wordmaker::voiceAvailable();
        const wordmaker::DecodedSound said =
            available ? wordmaker::speak(asked.written, level)
                      : wordmaker::DecodedSound{std::nullopt,
                                                language::tr("message", "No hay voz del ordenador en este equipo")};
        QMetaObject::invokeMethod(qApp, [window, asked, said] {
            if (!window) return;
            // Without a voice, or where speaking failed, there is no clip and `why` holds the line
            // to show; the word keeps the sound it had.
            if (!said.clip) {
                window->showLines({said.why});
            } else if (window->giveSound(asked, *said.clip, language::tr("message", "voz del ordenador"))) {
                window->showLines({});
            } else {
                window->showLines(
                    {language::tr("message", "'%1' ha cambiado mientras la voz la decía: su sonido no se ha guardado")
                         .arg(asked.written)});
            }
            // Sent however the speaking ended, after the line for it is shown.
            emit window->spoken();
        });
    });
}

// One button for both: the first press starts a recording, the next stops it. `recordingFor_` says
// which it is, and holds the word the sound is for, so choosing another row meanwhile does not
// send the sound astray.
void WordWindow::record()
{
    if (recordingFor_) {
        // Only asks for the end. `recordingFor_` is left set until recordingEnded comes with the
        // sound, so the word is still known then.
        QMetaObject::invokeMethod(microphone_, &Microphone::stop, Qt::QueuedConnection);
        return;
    }
    const int row = currentWord();
    if (row < 0) return;
    if (!Microphone::builtIn()) return showLines({Microphone::notHere()});
    // Made at the first recording and used for all later ones; a window that records nothing has
    // no such thread.
    if (!microphone_) {
        // Without a parent, because an object that has one cannot be moved to another thread. Its
        // deletion is seen to by the thread's `finished` instead.
        microphone_ = new Microphone(sets::kMostSoundSeconds);
        microphoneThread_ = new QThread;
        microphone_->moveToThread(microphoneThread_);
        connect(microphoneThread_, &QThread::finished, microphone_, &QObject::deleteLater);
        // The microphone lives on another thread, so its signals reach these slots through the
        // event loop, on the window's thread, where widgets may be touched.
        connect(microphone_, &Microphone::level, this, [this](double peak) {
            // In decibels from -60 to 0, as a sound meter reads, so that a quiet voice still moves it.
            const double db = peak > 0 ? 20 * std::log10(peak) : -60;
            // A peak of 0.5 is about -6 dB and shows as 90, 0.1 is -20 dB and shows as 67, and
            // 0.001 is -60 dB and shows as 0. The clamp holds quieter ones at 0.
            recordLevel_->setValue(int(std::lround(std::clamp((db + 60) / 60, 0.0, 1.0) * 100)));
        });
        connect(microphone_, &Microphone::ended, this, &WordWindow::recordingEnded);
        // The teacher is asked for the word only once the microphone hands its sound over, so that
        // nothing said before then is lost.
        connect(microphone_, &Microphone::hearing, this, [this] {
            if (recordingFor_) showLines({language::tr("message", "Grabando: di la palabra y pulsa «Parar»")});
        });
        // After the connections, so that none of the microphone's signals goes unheard.
        microphoneThread_->start();
    }
    // Set before the start is queued: a microphone that cannot record answers with `ended` at
    // once, and recordingEnded does nothing with an end that has no word waiting.
    recordingFor_ = soundFor(row);
    recordButton_->setText(language::tr("message", "Parar"));
    recordLevel_->setValue(0);
    recordLevel_->show();
    showLines({});
    QMetaObject::invokeMethod(microphone_, &Microphone::start, Qt::QueuedConnection);
}

// The one end of a recording, whether stopped by the button, by its length or by a lost
// microphone. The button and the meter are put back first, for every case.
void WordWindow::recordingEnded(const sound::Clip &taken, const QString &why)
{
    recordButton_->setText(language::tr("message", "Grabar"));
    recordLevel_->hide();
    // Taken out and emptied in one step, so that the next press of the button starts a recording
    // instead of asking to stop this one.
    const std::optional<SoundFor> asked = std::exchange(recordingFor_, std::nullopt);
    if (!asked) return;
    // A missing, muted or silent microphone leaves the word its sound: never a silent one saved.
    const wordmaker::DecodedSound word =
        why.isEmpty() ? wordmaker::recordedWord(taken, places_.level) : wordmaker::DecodedSound{std::nullopt, why};
    // No clip means that the microphone said why it ended or that recordedWord refused what was
    // taken; `why` has the line in both cases.
    if (!word.clip) {
        showLines({word.why});
    } else if (giveSound(*asked, *word.clip, language::tr("message", "grabación"))) {
        showLines({});
    } else {
        showLines({language::tr("message", "'%1' ha cambiado mientras se grababa: su sonido no se ha guardado")
                       .arg(asked->written)});
    }
    emit recorded();
}

// True means that the writing has been started, not that it is done. How it went is told by the
// `saved` signal.
bool WordWindow::save() { return saveThen(false, {}); }

bool WordWindow::saveAs() { return saveThen(true, {}); }

// Finds the path, asking for it where `asking` is set or the set has none yet, and starts the
// writing. `then` runs only after a write that succeeded. False means that no name was given, and
// then nothing is written and `then` is not called.
bool WordWindow::saveThen(bool asking, std::function<void()> then)
{
    QString path = path_;
    if (asking || path.isEmpty()) {
        // Made beforehand, so that the dialog has a folder to open in on the first save.
        QDir().mkpath(places_.setsFolder);
        // A set that has a file starts from that file's folder, which need not be the sets' own.
        const QString folder = path_.isEmpty() ? places_.setsFolder : QFileInfo(path_).absolutePath();
        path = places_.ask(this, Asked::SaveSet, folder);
        if (path.isEmpty()) return false;
        // 'animales' becomes 'animales.ondileta', the ending the Open dialog looks for; a name
        // that has it is left alone.
        if (!path.endsWith(QLatin1String(".ondileta"))) path += QLatin1String(".ondileta");
    }
    writeTo(path, std::move(then));
    return true;
}

// The game reads the set from its file, so unsaved work is saved before the game starts. Where no
// name is given or the write fails, the game does not open.
void WordWindow::play()
{
    // `path_` is read when this runs and not when it is made: for a new set it is still empty now,
    // and is filled in by the finished save.
    const auto start = [this] {
        if (!QProcess::startDetached(places_.gameProgram, {QStringLiteral("--set"), path_}))
            showLines({language::tr("message", "No se pudo abrir el juego: %1").arg(places_.gameProgram)});
    };
    if (!path_.isEmpty() && !unsaved_) return start();
    saveThen(false, start);
}

// Takes a snapshot on the window's thread, writes it on the disk's, and comes back to the window's
// for everything that touches its members. `path_` changes only once the write has succeeded, so a
// failed Save as leaves the set with its old file.
void WordWindow::writeTo(const QString &path, std::function<void()> then)
{
    readFields();
    // A copy that comes due now would be queued behind the save and outlive it, only to be offered
    // back at the next start.
    copyTimer_.stop();
    QPointer<WordWindow> window(this);
    // By value, so that the worker reads a draft of its own while the one in the window may go on
    // changing.
    const wordmaker::Draft draft = draft_;
    const wordmaker::SoundLevel level = places_.level;
    const QString copy = places_.recoveryFile;
    disk_.start([window, draft, level, path, copy, then = std::move(then)] {
        QDir().mkpath(QFileInfo(path).absolutePath());
        const wordmaker::WrittenSet written = wordmaker::writeSet(draft, path, level);
        // Only after a save that succeeded: until then the copy may be all there is of the work on
        // disk.
        if (written.saved && !copy.isEmpty()) QFile::remove(copy);
        QMetaObject::invokeMethod(qApp, [window, written, path, then] {
            if (!window) return;
            // `unsaved_` stays set and `then` is not run, so a failed save neither closes the
            // window nor starts a new set over the work.
            if (!written.saved) {
                window->showLines(written.lines);
                emit window->saved(false);
                return;
            }
            // The id the writer gives back goes into the draft, so that the next save of this set
            // carries it.
            window->draft_.id = written.id;
            window->path_ = path;
            window->unsaved_ = false;
            window->showLines({language::tr("message", "Guardado en %1").arg(path)});
            window->setWindowTitle(QStringLiteral("%1 — ondileta-words").arg(QFileInfo(path).fileName()));
            emit window->saved(true);
            // Last, because what is passed in leans on the lines above: close() looks at
            // `unsaved_`, and the game is started with `path_`.
            if (then) then();
        });
    });
}

// Run by the timer, on the disk's single thread, so it cannot write at the same moment as a save
// or a removal. It leaves `unsaved_` alone: a copy is not a save.
void WordWindow::keepCopy()
{
    readFields();
    QPointer<WordWindow> window(this);
    const wordmaker::Draft draft = draft_;
    const QString copy = places_.recoveryFile;
    disk_.start([window, draft, copy] {
        QDir().mkpath(QFileInfo(copy).absolutePath());
        // The draft as it stands, also one that cannot be a set yet (a word with no picture, no
        // title): the copy is of its own format, not a set.
        if (!wordmaker::writeDraftCopy(draft, copy)) return;
        // Reached only after the copy was written; a failed one is passed over without a word, and
        // the next change sets the timer going again.
        QMetaObject::invokeMethod(qApp, [window] {
            if (window) emit window->recoveryWritten();
        });
    });
}

// The timer stops first, or a copy still due would make the file again. The removal queues behind
// any copy already being written, so it takes that one away as well.
void WordWindow::removeCopy()
{
    copyTimer_.stop();
    const QString copy = places_.recoveryFile;
    if (!copy.isEmpty()) disk_.start([copy] { QFile::remove(copy); });
}

// Only asks; acting on the answer is the caller's part. Escape or closing the box counts as
// Cancel, so no work is lost by it.
QMessageBox::StandardButton WordWindow::askAboutUnsaved()
{
    QMessageBox box(QMessageBox::Question, windowTitle(),
                    language::tr("message", "El juego de palabras tiene cambios sin guardar."),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Save);
    box.button(QMessageBox::Save)->setText(language::tr("message", "Guardar"));
    box.button(QMessageBox::Discard)->setText(language::tr("message", "No guardar"));
    box.button(QMessageBox::Cancel)->setText(language::tr("message", "Cancelar"));
    return QMessageBox::StandardButton(box.exec());
}

void WordWindow::closeEvent(QCloseEvent *event)
{
    if (!unsaved_) {
        // A copy or a removal may still be on its way to the disk, and is let finish before the
        // window goes.
        disk_.waitForDone();
        return event->accept();
    }
    const QMessageBox::StandardButton answer = askAboutUnsaved();
    if (answer == QMessageBox::Discard) {
        // Cleared so that a second close would not ask again about work already given up. The wait
        // below lets the copy's removal finish, or the next start would offer that work back.
        unsaved_ = false;
        removeCopy();
        disk_.waitForDone();
        return event->accept();
    }
    // Refused for now, for Cancel and Save alike. After a successful save close() brings this
    // method round again, finds `unsaved_` false and accepts.
    event->ignore();
    // The window closes once the set is saved; where Save as… is turned down or the save fails, it stays.
    if (answer == QMessageBox::Save) saveThen(false, [this] { close(); });
}

}  // namespace words
