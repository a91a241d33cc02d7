// bench_startup_quelvar: the program with the start-up probe (startupprobe.h); bench/startup.sh times it.
#include "app/mainwindow.h"
#include "app/messagebox.h"
#include "app/settings.h"
#include "app/startup.h"
#include "startupprobe.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const auto qtTexts = quelvar::setUpApplication();
    quelvar::QMessageBoxService messages;
    quelvar::MainWindow window(messages, quelvar::accessTextSetting());
    messages.setParentWidget(&window);
    if (quelvar::startupProbeRequested())
        quelvar::installStartupProbe(&window);
    window.showMaximized();
    return app.exec();
}
