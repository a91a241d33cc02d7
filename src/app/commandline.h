#pragma once

class QCoreApplication;

namespace quelvar {

// Whether the command line asks only for text on the terminal (--help, --version), which the program
// then gives without a display and without opening its window.
bool commandLineOnlyPrints(int argc, char **argv);

// Reads the command line: prints the usage or the version and ends the program when asked, and ends it
// with a message on an unknown option; returns otherwise. Other arguments are accepted and unused, so
// files to open can be given later.
void processCommandLine(const QCoreApplication &app);

} // namespace quelvar
