# Qt's translation tools from Debian's qt6-l10n-tools. That package has the programs but not Qt's
# LinguistTools CMake package (qt6-tools-dev, which pulls Designer, Assistant and Qt Quick), so the two
# steps are spelled out here.
find_program(QUELVAR_LUPDATE NAMES lupdate lupdate-qt6 HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin
             REQUIRED)
find_program(QUELVAR_LRELEASE NAMES lrelease lrelease-qt6 HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}
             /usr/lib/qt6/bin REQUIRED)

set(QUELVAR_TRANSLATION_SOURCES ${PROJECT_SOURCE_DIR}/translations/quelvar_en.ts)
# `cmake --build build --target update_translations` brings the .ts files up to date with the source texts.
add_custom_target(update_translations
                  COMMAND ${QUELVAR_LUPDATE} -silent -locations none -no-obsolete -source-language zh_CN
                          -target-language en ${PROJECT_SOURCE_DIR}/src -ts ${QUELVAR_TRANSLATION_SOURCES}
                  VERBATIM)
