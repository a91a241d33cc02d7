#include "app/mainwindow.h"
#include "app/messagebox.h"
#include "app/settings.h"
#include "app/startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    quelvar::setUpApplication();
    quelvar::QMessageBoxService messages;
    quelvar::MainWindow window(messages, quelvar::accessTextSetting());
    messages.setParentWidget(&window);
    window.showMaximized();
    return app.exec();
}
