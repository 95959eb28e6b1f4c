// Ondileta's start: the window opens on the title screen.
#include "app/form1.h"
#include "app/startreport.h"
#include <QApplication>

int main(int argc, char **argv)
{
    app::StartReport report;
    QApplication application(argc, argv);
    report.started();
    QApplication::setApplicationName(QStringLiteral("ondileta"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.ondileta.Ondileta"));
    app::Form1 form1;
    form1.show();
    return application.exec();
}
