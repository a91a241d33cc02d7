#pragma once
#include <QString>

class QWidget;

namespace quelvar {

// The pictures of the README and the guide: QUELVAR_DEMO=curve|trace|lesson|expression works the main window the
// way a user would, finding each control by its name, then writes what the window shows to QUELVAR_DEMO_OUT
// (PNG), in the interface language QUELVAR_DEMO_LANGUAGE (en or zh_CN; Chinese when not given). The PNG
// names its language and the menu bar it shows in the text entries "Language" and "Menus".
// docs/make-screenshots.sh runs it on the offscreen platform.
struct DemoRequest
{
    QString name;
    QString outPath;
    QString language;
};

// The request in the environment, or an empty name when there is none.
DemoRequest demoRequested();

// Performs the demo on the shown main window; returns the exit status (0 when the picture was written).
int runDemo(QWidget *mainWindow, const DemoRequest &request);

} // namespace quelvar
