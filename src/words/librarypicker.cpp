// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The library's pictures for a word. The library is read and searched away from the window's
// thread: a search reads each matching picture's file.
#include "words/librarypicker.h"
#include "language/text.h"
#include "sets/setpicture.h"
#include "sets/svgsize.h"
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace words {

namespace {
// Shows the library pictures that match a word in a grid and hands the chosen one to whoever
// opened the dialog. Each search takes the next number, runs on the dialog's one-thread pool,
// where the library is loaded and the icons drawn, and posts its result back to the window's
// thread. There an answer is shown only if its number is still the latest, so quick typing can't
// leave older matches on screen. The grid's rows follow the order of the stored matches, which is
// how taking a row finds its picture.
constexpr int kIconSide = 72;
constexpr int kTypingPauseMs = 250;

// The picture drawn at the grid's size, its proportions kept, as the game's reader draws an SVG;
// drawn where it is read, off the window.
QImage iconOf(const QByteArray &svg)
{
    QImage icon(kIconSide, kIconSide, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared first; the early returns below
    // then give a blank icon.
    icon.fill(Qt::transparent);
    const std::optional<QSize> size = sets::svgSize(svg);
    if (!size) return icon;
    const QImage drawn = sets::drawSvg(svg, sets::fittedSize(*size, {kIconSide, kIconSide}));
    if (drawn.isNull()) return icon;
    QPainter painter(&icon);
    // Centred in the square: a drawing of 72 by 36 goes at (0, 18).
    painter.drawImage((kIconSide - drawn.width()) / 2, (kIconSide - drawn.height()) / 2, drawn);
    return icon;
}
}  // namespace

LibraryPicker::LibraryPicker(const QString &folder, const QString &word, QWidget *parent)
    : QDialog(parent), library_(std::make_shared<std::optional<wordmaker::PictureLibrary>>()), folder_(folder)
{
    setObjectName(QStringLiteral("libraryPicker"));
    setWindowTitle(language::tr("message", "Dibujos de la biblioteca"));
    reading_.setMaxThreadCount(1);
    auto *layout = new QVBoxLayout(this);
    search_ = new QLineEdit(word, this);
    search_->setObjectName(QStringLiteral("librarySearch"));
    search_->setPlaceholderText(language::tr("message", "Buscar una palabra en inglés"));
    layout->addWidget(search_);
    grid_ = new QListWidget(this);
    grid_->setObjectName(QStringLiteral("libraryPictures"));
    grid_->setViewMode(QListView::IconMode);
    grid_->setIconSize({kIconSide, kIconSide});
    // Cells of 112 by 108 leave room around the 72-pixel icon for the word under it.
    grid_->setGridSize({kIconSide + 40, kIconSide + 36});
    grid_->setResizeMode(QListView::Adjust);
    grid_->setMovement(QListView::Static);
    grid_->setWordWrap(true);
    layout->addWidget(grid_, 1);
    none_ = new QLabel(this);
    none_->setObjectName(QStringLiteral("libraryNone"));
    none_->setWordWrap(true);
    none_->setTextFormat(Qt::PlainText);
    layout->addWidget(none_);
    // Shared under OpenMoji's licence: the set's licence line will say so.
    auto *credit = new QLabel(
        language::tr("message",
                     "Dibujos de OpenMoji (CC BY-SA 4.0): la licencia del juego de palabras nombra a su autor."),
        this);
    credit->setWordWrap(true);
    layout->addWidget(credit);
    auto *buttons = new QDialogButtonBox(this);
    take_ = buttons->addButton(language::tr("message", "Usar este dibujo"), QDialogButtonBox::AcceptRole);
    take_->setObjectName(QStringLiteral("takeLibraryPicture"));
    take_->setEnabled(false);
    QPushButton *cancel = buttons->addButton(language::tr("message", "Cancelar"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelLibraryPicture"));
    layout->addWidget(buttons);
    connect(take_, &QPushButton::clicked, this, &LibraryPicker::take);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QListWidget::itemActivated, this, &LibraryPicker::take);
    // The row is -1 when nothing is current, which turns the button off.
    connect(grid_, &QListWidget::currentRowChanged, this, [this](int row) { take_->setEnabled(row >= 0); });
    typing_.setSingleShot(true);
    typing_.setInterval(kTypingPauseMs);
    connect(&typing_, &QTimer::timeout, this, &LibraryPicker::search);
    // Each edit restarts the timer: letters typed at 0 and 200 ms give one search, at 450 ms.
    connect(search_, &QLineEdit::textEdited, this, [this] { typing_.start(); });
    resize(520, 420);
    // The answer comes through the event loop, so the caller can still connect to `searched` once
    // the constructor returns.
    search();
}

// Waits for running and queued searches while the object is still whole, since the worker posts
// its answers to it.
LibraryPicker::~LibraryPicker() { reading_.waitForDone(); }

void LibraryPicker::search()
{
    const QString word = search_->text().trimmed();
    const int asked = ++asked_;
    QPointer<LibraryPicker> picker(this);
    reading_.start([picker, asked, word, library = library_, folder = folder_] {
        // Loaded by the first search and kept for later ones. Only the pool's single thread
        // touches the optional, so it needs no lock.
        if (!*library) *library = wordmaker::PictureLibrary::load(folder);
        const bool none = (*library)->isEmpty();
        std::vector<wordmaker::PictureMatch> found = (*library)->matches(word);
        std::vector<QImage> icons;
        // One icon for each match, blank ones included, because showFound pairs the two lists by
        // index.
        for (const wordmaker::PictureMatch &match : found) icons.push_back(iconOf(match.svg));
        QMetaObject::invokeMethod(
            picker,
            [picker, asked, word, none, found = std::move(found), icons = std::move(icons)]() mutable {
                // With search 1 still running when search 2 is asked, `asked_` is 2 and answer 1
                // is dropped here.
                if (!picker || asked != picker->asked_) return;
                // Set before showFound emits `searched`, so a listener that calls searching() gets
                // false.
                picker->answered_ = asked;
                picker->showFound(word, std::move(found), icons);
                // Installed without its library, or the library is not where the program looks.
                if (none)
                    picker->none_->setText(
                        language::tr("message", "No se encuentra la biblioteca de dibujos en %1").arg(picker->folder_));
            },
            Qt::QueuedConnection);
    });
}

void LibraryPicker::showFound(const QString &word, std::vector<wordmaker::PictureMatch> found,
                              const std::vector<QImage> &icons)
{
    shown_ = std::move(found);
    grid_->clear();
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        // The pixmap is made here, on the window's thread; the worker handles only QImage, which
        // may be used off it.
        auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(icons[i])), shown_[i].word, grid_);
        item->setToolTip(shown_[i].attribution);
    }
    // The first match starts selected, so it can be taken at once.
    if (!shown_.empty()) grid_->setCurrentRow(0);
    take_->setEnabled(!shown_.empty());
    none_->setText(shown_.empty()
                       ? word.isEmpty()
                             ? language::tr("message", "Escribe una palabra en inglés para buscar su dibujo")
                             : language::tr("message", "Ningún dibujo de la biblioteca casa con '%1'").arg(word)
                       : QString());
    none_->setVisible(shown_.empty());
    emit searched();
}

void LibraryPicker::take()
{
    const int row = grid_->currentRow();
    // Activating an item and pressing the button both lead here, so the row is checked against the
    // matches.
    if (row < 0 || std::size_t(row) >= shown_.size()) return;
    // Emitted before the dialog closes; the reference points into `shown_`, so a receiver that
    // needs the picture later must copy it.
    emit picked(shown_[std::size_t(row)]);
    accept();
}

}  // namespace words
