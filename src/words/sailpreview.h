// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A small sail showing the chosen word's picture where and as large as the game will show it.
#pragma once
#include "wordmaker/draft.h"
#include <QImage>
#include <QRectF>
#include <QWidget>

namespace words {

class SailPreview : public QWidget {
    Q_OBJECT
public:
    explicit SailPreview(QWidget *parent = nullptr);
    // The word shown; none, or a picture that does not draw, leaves the sail bare.
    void showWord(const wordmaker::DraftWord *word);
    // Where the picture lies on the widget, in its own coordinates; empty on a bare sail.
    QRectF pictureRect() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRectF placeRect() const;  // the game's picture place, on the widget
    void draw();

    wordmaker::DraftWord word_;
    bool shown_ = false;
    QImage drawn_;  // at the place's device pixels
};

// The draft's word as the game's reader holds it, its picture measured as the reader measures it.
sets::Word asSetWord(const wordmaker::DraftWord &word);

}  // namespace words
