#include "app/mainwindow.h"
#include "app/messagebox.h"
#include "app/settings.h"
#include "app/texts.h"
#include "surface/songfont.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(quelvar::applicationTitle());
    QApplication::setFont(quelvar::songFont(9));

    quelvar::QMessageBoxService messages;
    quelvar::MainWindow window(messages, quelvar::accessTextSetting());
    messages.setParentWidget(&window);
    window.showMaximized();
    return app.exec();
}
