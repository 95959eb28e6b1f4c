// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The table of the draft's words.
#include "words/wordlist.h"
#include "language/text.h"
#include "sets/setpicture.h"
#include "words/sailpreview.h"
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

namespace words {

namespace {
// In pixels, the box a picture is drawn into; the rows are made 6 taller, 54 in all.
constexpr int kIconSide = 48;

// The first local file among the dragged URLs: a picture's, where it is one.
QString droppedFile(const QMimeData *data)
{
    // Both drag handlers and the drop ask here, so an empty answer is their one sign that nothing
    // usable is being dragged.
    if (!data || !data->hasUrls()) return {};
    for (const QUrl &url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

// Drawn by way of asSetWord, as the sail is, so that the small picture and the large one come from
// the same drawing.
QPixmap thumbnail(const wordmaker::DraftWord &word)
{
    return QPixmap::fromImage(sets::drawPicture(asSetWord(word), QSize(kIconSide, kIconSide)));
}
}  // namespace

// Only the first column stretches with the window. The table starts with no rows: showWords makes
// them, and has to be called again whenever the draft's words change outside the table.
WordList::WordList(QWidget *parent) : QTableWidget(0, 3, parent)
{
    setObjectName(QStringLiteral("wordList"));
    setHorizontalHeaderLabels(
        {language::tr("message", "Palabra"), language::tr("message", "Dibujo"), language::tr("message", "Sonido")});
    horizontalHeader()->setSectionResizeMode(WrittenColumn, QHeaderView::Stretch);
    verticalHeader()->setDefaultSectionSize(kIconSide + 6);
    setIconSize({kIconSide, kIconSide});
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    // itemChanged comes for items set by code as well as for typing. Without `filling_`, every row
    // showWords makes would come back to the window as an edit.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!filling_ && item->column() == WrittenColumn) emit wordEdited(item->row(), item->text());
    });
}

// Every item and button is made anew, so a pointer to one from before the call must not be kept.
void WordList::showWords(const std::vector<wordmaker::DraftWord> &words)
{
    filling_ = true;
    // Read before the row count changes, since taking rows away can move the current cell.
    const int current = currentRow();
    setRowCount(int(words.size()));
    for (int row = 0; row < rowCount(); ++row) {
        const wordmaker::DraftWord &word = words[std::size_t(row)];
        auto *written = new QTableWidgetItem(word.written);
        setItem(row, WrittenColumn, written);
        auto *picture = new QTableWidgetItem;
        // Without the editable flag, a double click or a key on the picture's cell opens no
        // editor.
        picture->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (!word.picture.isEmpty()) picture->setIcon(thumbnail(word));
        picture->setToolTip(word.pictureSource);
        setItem(row, PictureColumn, picture);
        auto *play = new QPushButton(language::tr("message", "Escuchar"));
        play->setObjectName(QStringLiteral("play%1").arg(row + 1));
        play->setEnabled(!word.sound.isEmpty());
        play->setToolTip(word.soundSource);
        // The button holds its row's number, not its word. That stays right because a word moved
        // or removed is followed by showWords, which makes the buttons again.
        connect(play, &QPushButton::clicked, this, [this, row] { emit playAsked(row); });
        setCellWidget(row, SoundColumn, play);
    }
    // With row 4 current and four words left, row 3 becomes current; with none current, -1 becomes
    // 0. An empty table is left out, as clamp needs its lower bound no greater than its upper.
    if (rowCount() > 0) setCurrentCell(std::clamp(current, 0, rowCount() - 1), WrittenColumn);
    filling_ = false;
}

void WordList::dragEnterEvent(QDragEnterEvent *event)
{
    // Entering asks only for a local file; the row under the pointer is judged at each move, so a
    // drag may come in over the empty part and still reach a row.
    if (droppedFile(event->mimeData()).isEmpty()) return event->ignore();
    event->acceptProposedAction();
}

void WordList::dragMoveEvent(QDragMoveEvent *event)
{
    const bool onRow = indexAt(event->position().toPoint()).isValid();
    if (onRow && !droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
    else event->ignore();
}

// The row is worked out again from the drop's own position. Nothing in the table changes here: the
// window reads the file and then calls showWords.
void WordList::dropEvent(QDropEvent *event)
{
    const int row = indexAt(event->position().toPoint()).row();
    const QString file = droppedFile(event->mimeData());
    if (row < 0 || file.isEmpty()) return event->ignore();
    event->acceptProposedAction();
    emit pictureDropped(row, file);
}

}  // namespace words
