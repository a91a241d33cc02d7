#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace quelvar {

// Whether the command line asks only for text on the terminal (--help, --version), which the program
// then gives without a display and without opening its window.
bool commandLineOnlyPrints(int argc, char **argv);

// Reads the command line: prints the usage or the version and ends the program when asked, and ends it
// with a message on an unknown option; returns otherwise, with the lesson file to open (the first file
// named; empty when none is).
QString processCommandLine(const QCoreApplication &app);
// The same of a list of arguments, the program's name first.
QString processCommandLine(const QStringList &arguments);

} // namespace quelvar
