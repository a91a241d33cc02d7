#include "support/isolatedsettings.h"

#include <QApplication>
#include <gtest/gtest.h>

// Widget tests need a live QApplication; plain tests do not mind one.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const quelvar::test::IsolatedSettings settings;
    QApplication::setOrganizationName(QStringLiteral("quelvar"));
    QApplication::setApplicationName(QStringLiteral("quelvar"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
