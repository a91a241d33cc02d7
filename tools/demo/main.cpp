// quelvar_demo: the program started to make one README picture (QUELVAR_DEMO, see demo.h).
#include "app/language.h"
#include "app/programwindow.h"
#include "app/startup.h"
#include "demo.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The pictures show the program as first started, and change no setting of the user's.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    auto qtTexts = quelvar::setUpApplication();
    quelvar::DemoRequest request = quelvar::demoRequested();
    // As the program starts after the language was chosen in its menu.
    if (!request.language.isEmpty()) {
        quelvar::rememberLanguage(request.language);
        qtTexts = quelvar::installInterfaceTranslators(quelvar::chosenLanguage());
    }
    request.language = quelvar::chosenLanguage();
    quelvar::ProgramWindow program;
    QWidget &window = program.window;
    window.show();
    return quelvar::runDemo(&window, request);
}
