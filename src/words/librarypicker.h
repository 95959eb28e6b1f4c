// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The library's pictures that match a word, as a grid to pick the word's picture from.
#pragma once
#include "wordmaker/picturelibrary.h"
#include <QDialog>
#include <QThreadPool>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace words {

class LibraryPicker : public QDialog {
    Q_OBJECT
public:
    // The library in `folder`, searched first for `word`.
    LibraryPicker(const QString &folder, const QString &word, QWidget *parent = nullptr);
    ~LibraryPicker() override;

    const std::vector<wordmaker::PictureMatch> &shown() const { return shown_; }
    bool searching() const { return answered_ != asked_; }

signals:
    void picked(const wordmaker::PictureMatch &picture);
    void searched();  // the matches of the search field's word are shown

private:
    void search();
    void showFound(const QString &word, std::vector<wordmaker::PictureMatch> found, const std::vector<QImage> &icons);
    void take();

    QLineEdit *search_ = nullptr;
    QListWidget *grid_ = nullptr;
    QLabel *none_ = nullptr;
    QPushButton *take_ = nullptr;
    QTimer typing_;
    std::vector<wordmaker::PictureMatch> shown_;
    // Read and searched on a thread of its own; one thread, so the library is loaded once and the
    // searches answer in the order asked.
    QThreadPool reading_;
    std::shared_ptr<std::optional<wordmaker::PictureLibrary>> library_;
    QString folder_;
    int asked_ = 0;  // the last search asked; an older one's answer is let go of
    int answered_ = 0;
};

}  // namespace words
