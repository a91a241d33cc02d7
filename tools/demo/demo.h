#pragma once
#include <QString>

class QWidget;

namespace quelvar {

// The pictures of the README: QUELVAR_DEMO=curve|trace|expression works the main window the way a user
// would, finding each control by its name, then writes what the window shows to QUELVAR_DEMO_OUT (PNG).
// docs/make-screenshots.sh runs it on the offscreen platform.
struct DemoRequest
{
    QString name;
    QString outPath;
};

// The request in the environment, or an empty name when there is none.
DemoRequest demoRequested();

// Performs the demo on the shown main window; returns the exit status (0 when the picture was written).
int runDemo(QWidget *mainWindow, const DemoRequest &request);

} // namespace quelvar
