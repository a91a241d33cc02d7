#pragma once
#include <QTranslator>

#include <memory>
#include <vector>

namespace quelvar {

// What every start of the program sets before its main window exists: name, version, the remembered
// language (our texts and Qt's own), font and icon. The program, the README picture maker and the start-up benchmark
// share it, so they start alike. The translators must live as long as the application.
std::vector<std::unique_ptr<QTranslator>> setUpApplication();

} // namespace quelvar
