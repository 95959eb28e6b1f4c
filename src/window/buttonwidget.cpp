// Command buttons: the program itself runs their click handlers.
#include "window/buttonwidget.h"
#include "window/twips.h"

namespace forms {

ButtonWidget::ButtonWidget(const ButtonDesign &d, QWidget *parent) : QWidget(parent), caption_(d.caption)
{
    setObjectName(d.name);
    setFocusPolicy(Qt::NoFocus);
    const int x = twipsToPixelsX(d.left), y = twipsToPixelsY(d.top);
    setGeometry(x, y, twipsToPixelsX(d.left + d.width) - x, twipsToPixelsY(d.top + d.height) - y);
    setVisible(false);
}

void ButtonWidget::click()
{
    if (handler_) handler_();
}

}  // namespace forms
