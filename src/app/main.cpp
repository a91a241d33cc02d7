/*
 * Starts the program: selects the offscreen platform before QApplication is built when the command
 * line only prints, sets the application up, shows the main window maximized, opens any lesson
 * named on the command line, and runs the event loop.
 */
#include "app/commandline.h"
#include "app/programwindow.h"
#include "app/startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    if (quelvar::commandLineOnlyPrints(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // so that the answer needs no display
    QApplication app(argc, argv);
    const auto qtTexts = quelvar::setUpApplication();
    const QString lesson = quelvar::processCommandLine(app);
    quelvar::ProgramWindow program;
    quelvar::MainWindow &window = program.window;
    window.showMaximized();
    if (!lesson.isEmpty())
        window.openLessonLater(lesson);
    return app.exec();
}
