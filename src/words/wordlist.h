// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The draft's words as a table: each row its written word, edited in place, its picture and a
// button that plays its sound; a picture file dropped on a row is that word's.
#pragma once
#include "wordmaker/draft.h"
#include <QTableWidget>
#include <vector>

namespace words {

class WordList : public QTableWidget {
    Q_OBJECT
public:
    enum Column { WrittenColumn, PictureColumn, SoundColumn };
    explicit WordList(QWidget *parent = nullptr);
    // The rows made again from the words, the current row kept where there is still one.
    void showWords(const std::vector<wordmaker::DraftWord> &words);

signals:
    void wordEdited(int row, const QString &written);
    void pictureDropped(int row, const QString &file);
    void playAsked(int row);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool filling_ = false;
};

}  // namespace words
