// Command buttons: a pressed button, or the program itself, runs the click handler.
#include "window/buttonwidget.h"
#include "window/twips.h"

namespace forms {

ButtonWidget::ButtonWidget(const ButtonDesign &d, QWidget *parent) : QPushButton(d.caption, parent)
{
    setObjectName(d.name);
    setFocusPolicy(Qt::NoFocus);
    const int x = twipsToPixelsX(d.left), y = twipsToPixelsY(d.top);
    setGeometry(x, y, twipsToPixelsX(d.left + d.width) - x, twipsToPixelsY(d.top + d.height) - y);
    QObject::connect(this, &QPushButton::clicked, this, [this] { click(); });
    setVisible(false);
}

void ButtonWidget::click()
{
    if (handler_) handler_();
}

}  // namespace forms
