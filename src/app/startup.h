#pragma once
#include <QTranslator>

#include <memory>

namespace quelvar {

// What every start of the program sets before its main window exists: name, version, Qt's own texts in
// Chinese, font and icon. The program, the README picture maker and the start-up benchmark share it, so
// they start alike. The translator must live as long as the application.
std::unique_ptr<QTranslator> setUpApplication();

} // namespace quelvar
