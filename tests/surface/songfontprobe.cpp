// Prints the family that the program's Song font resolves to among the fonts fontconfig offers.
#include "widgets/songfont.h"

#include <QFontInfo>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::puts(qPrintable(QFontInfo(quelvar::songFont(9)).family()));
    return 0;
}
