// The baseline for start-up figures: a bare Qt window that shows the same background picture
// with the same mask, and nothing else.
#include "window/picture.h"
#include "window/regions.h"
#include "window/windowshape.h"
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {
class Bare : public QWidget {
public:
    Bare() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        picture_ = forms::loadPicture(QStringLiteral(":/pictures/background.gif"), devicePixelRatioF());
        resize(610, 504);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, picture_); }

private:
    QImage picture_;
};
}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Bare window;
    std::int32_t region = 0;
    window::BuildWindowRegion(1, 1, 0, 0, region);
    window.setMask(forms::regionArea(region));
    window.show();
    return app.exec();
}
