// quelvar_demo: the program started to make one README picture (QUELVAR_DEMO, see demo.h).
#include "app/programwindow.h"
#include "app/startup.h"
#include "demo.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const auto qtTexts = quelvar::setUpApplication();
    quelvar::ProgramWindow program;
    QWidget &window = program.window;
    window.show();
    return quelvar::runDemo(&window, quelvar::demoRequested());
}
