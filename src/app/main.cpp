#include "app/demo.h"
#include "app/mainwindow.h"
#include "app/messagebox.h"
#include "app/settings.h"
#include "app/startupprobe.h"
#include "app/texts.h"
#include "widgets/songfont.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(quelvar::applicationTitle());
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
