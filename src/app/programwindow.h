#pragma once
#include "app/mainwindow.h"
#include "app/messagebox.h"
#include "app/settings.h"

namespace quelvar {

// The main window as every start of the program makes it: real message boxes over it, the access text
// from the settings.
struct ProgramWindow
{
    QMessageBoxService messages;
    MainWindow window { messages, accessTextSetting() };
    ProgramWindow() { messages.setParentWidget(&window); }
};

} // namespace quelvar
