#pragma once
#include <QSettings>
#include <QTemporaryDir>

namespace quelvar::test {

// While it lives, remembered settings go to a folder of this run, never the user's own, and start empty.
class IsolatedSettings
{
public:
    IsolatedSettings()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    }

private:
    QTemporaryDir m_dir;
};

} // namespace quelvar::test
