// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline for start-up figures: a bare Qt window that shows the same background picture
// with the same mask, and, given a font file, the title in it where the game shows its title.
#include "forms/picture.h"
#include "forms/regions.h"
#include "forms/twips.h"
#include "window/windowshape.h"
#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QWidget>

namespace {
class Bare : public QWidget {
public:
    explicit Bare(const QString &titleFontFile) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        picture_ = forms::loadPicture(QStringLiteral(":/pictures/background.gif"), devicePixelRatioF());
        resize(610, 504);
        if (titleFontFile.isEmpty()) return;
        // The font is read before the window shows, as a program that draws text at once would.
        const int id = QFontDatabase::addApplicationFont(titleFontFile);
        title_.setFamily(QFontDatabase::applicationFontFamilies(id).value(0));
        title_.setPointSizeF(18);
        title_.setWeight(QFont::Bold);
        title_.setStyleStrategy(QFont::PreferAntialias);
        showTitle_ = true;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, picture_);
        if (!showTitle_) return;
        // The title label's rectangle and colour on the title screen, in the same flags.
        painter.setFont(title_);
        painter.setPen(QColor::fromRgb(0xFFC0C0FF));
        painter.drawText(forms::twipsToPixelRect(3960, 1440, 2175, 2295),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, QStringLiteral("Ondileta"));
    }

private:
    QImage picture_;
    QFont title_;
    bool showTitle_ = false;
};
}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Bare window(QApplication::arguments().value(1));
    std::int32_t region = 0;
    window::BuildWindowRegion(1, 1, 0, 0, region);
    window.setMask(forms::regionArea(region));
    window.show();
    return app.exec();
}
