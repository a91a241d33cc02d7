#include "app/commandline.h"
#include "app/demo.h"
#include "app/mainwindow.h"
#include "app/messagebox.h"
#include "app/settings.h"
#include "app/startupprobe.h"
#include "app/texts.h"
#include "common/qttranslation.h"
#include "widgets/songfont.h"

#include <QApplication>
#include <QIcon>
#include <QTranslator>

#include <memory>

namespace {

// What the terminal answers and the window share: the name, the version and Qt's own texts in Chinese.
std::unique_ptr<QTranslator> setUpApplication()
{
    QCoreApplication::setApplicationName(quelvar::applicationTitle());
    QCoreApplication::setApplicationVersion(QStringLiteral(QUELVAR_VERSION));
    std::unique_ptr<QTranslator> qtTexts = quelvar::loadQtTranslation(quelvar::simplifiedChinese());
    if (qtTexts)
        QCoreApplication::installTranslator(qtTexts.get());
    return qtTexts;
}

} // namespace

int main(int argc, char **argv)
{
    if (quelvar::commandLineOnlyPrints(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // so that the answer needs no display
    QApplication app(argc, argv);
    const auto qtTexts = setUpApplication();
    quelvar::processCommandLine(app);
    QApplication::setFont(quelvar::songFont(9));
    QApplication::setDesktopFileName(QStringLiteral("io.github.quelvar.Quelvar"));
    QIcon icon;
    for (int size : { 16, 32, 48, 64 })
        icon.addFile(QStringLiteral(":/icons/quelvar-%1.png").arg(size));
    QApplication::setWindowIcon(icon);

    quelvar::QMessageBoxService messages;
    quelvar::MainWindow window(messages, quelvar::accessTextSetting());
    messages.setParentWidget(&window);
    if (const quelvar::DemoRequest demo = quelvar::demoRequested(); !demo.name.isEmpty()) {
        window.show();
        return quelvar::runDemo(&window, demo);
    }
    if (quelvar::startupProbeRequested())
        quelvar::installStartupProbe(&window);
    window.showMaximized();
    return app.exec();
}
