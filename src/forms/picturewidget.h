// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A picture box: the widget behind forms::PictureBox.
#pragma once
#include "forms/controls.h"
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <functional>

namespace forms {

class PictureWidget final : public QWidget, public PictureBox {
public:
    PictureWidget(const PictureDesign &design, QWidget *parent);
    // A box whose picture is given drawn already, not read from the design's path.
    PictureWidget(const PictureDesign &design, QWidget *parent, const QImage &drawn);
    // A box whose picture `draw` draws whenever it is wanted, let go of while the box is not seen.
    PictureWidget(const PictureDesign &design, QWidget *parent, std::function<QImage()> draw);

    bool visible() const override { return isVisibleTo(parentWidget()); }
    void setVisible(bool visible) override;
    int left() const override { return left_; }
    int top() const override { return top_; }
    void setTop(int twips) override;
    int width() const override { return width_; }
    int height() const override { return height_; }

    // The picture, decoded on first use: most pictures are not needed for the first screens.
    const QImage &image() const;
    // The pixels the picture draws, in the box's own coordinates.
    QRegion drawnRegion() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void place();
    // The picture let go of where `draw_` can draw it again and the box is not seen.
    void letGoUnseen() const;

    QString path_;
    int left_, top_, width_, height_;
    bool stretch_;
    std::function<QImage()> draw_;
    mutable QImage image_;
    mutable bool loaded_ = false;
    mutable QRegion drawn_;
    mutable bool drawnKnown_ = false;
};

}  // namespace forms
