// A bare Qt window with a few Chinese labels, for comparison with the program's start-up. With --song it
// uses the program's font family list.
#include "app/startupprobe.h"
#include "widgets/songfont.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (QApplication::arguments().contains(QStringLiteral("--song")))
        QApplication::setFont(quelvar::songFont(9));
    QLabel window(QStringLiteral("函数解析式　计算器　控制　画图　清屏　定点　保存"));
    window.setObjectName(QStringLiteral("bare"));
    if (quelvar::startupProbeRequested())
        quelvar::installStartupProbe(&window);
    window.showMaximized();
    return app.exec();
}
