// quelvar_demo: the program started to make one README picture (QUELVAR_DEMO, see demo.h).
#include "app/mainwindow.h"
#include "app/messagebox.h"
#include "app/settings.h"
#include "app/startup.h"
#include "demo.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const auto qtTexts = quelvar::setUpApplication();
    quelvar::QMessageBoxService messages;
    quelvar::MainWindow window(messages, quelvar::accessTextSetting());
    messages.setParentWidget(&window);
    window.show();
    return quelvar::runDemo(&window, quelvar::demoRequested());
}
