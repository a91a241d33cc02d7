#pragma once
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace quelvar {

// Qt's own translation of its standard texts (message box buttons, the text boxes' context menu) for
// `locale`, read from Qt's translations folder; null when that folder holds none for the locale.
// Install it with QCoreApplication::installTranslator and keep it alive while Qt shows those texts.
std::unique_ptr<QTranslator> loadQtTranslation(const QLocale &locale);

// The language of the interface.
inline QLocale simplifiedChinese()
{
    return QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);
}

} // namespace quelvar
