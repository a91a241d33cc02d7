// bench_startup_quelvar: the program with the start-up probe (startupprobe.h); bench/startup.sh times it.
#include "app/programwindow.h"
#include "app/startup.h"
#include "startupprobe.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const auto qtTexts = quelvar::setUpApplication();
    quelvar::ProgramWindow program;
    QWidget &window = program.window;
    if (quelvar::startupProbeRequested())
        quelvar::installStartupProbe(&window);
    window.showMaximized();
    return app.exec();
}
