/*
 * Reads the command line in two ways: a plain scan of argv that spots a request for help or
 * version text before any application exists, and a QCommandLineParser pass that answers those
 * options itself and returns the first positional file name.
 */
#include "app/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <string_view>

namespace quelvar {

bool commandLineOnlyPrints(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Everything after "--" is an argument, not an option, so a "-h" there does not ask for
        // help.
        if (argument == "--")
            return false;
        for (const std::string_view option : { "-h", "--help", "--help-all", "-v", "--version" })
            if (argument == option)
                return true;
    }
    return false;
}

QString processCommandLine(const QCoreApplication &app)
{
    return processCommandLine(app.arguments());
}

QString processCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "为中学师生编写的函数作图程序。不带选项时打开主窗口。"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QCoreApplication::translate("CommandLine", "课件"),
        QCoreApplication::translate("CommandLine", "要打开的课件文件（*.qvl）"),
        QCoreApplication::translate("CommandLine", "[课件]"));
    parser.process(arguments);
    const QStringList files = parser.positionalArguments();
    // Any further file names are ignored.
    return files.isEmpty() ? QString() : files.front();
}

} // namespace quelvar
