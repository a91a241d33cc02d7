# Desktop integration (menu entry, icons, AppStream data) and the Debian package.
# Included last from the root CMakeLists.txt, so include(CPack) sees every install rule.
#
# The PNG icons are renderings of the SVG, made once and committed so that building needs no SVG renderer:
#   for s in 16 32 48 64 128 256; do rsvg-convert -w $s -h $s io.github.quelvar.Quelvar.svg \
#     -o icons/io.github.quelvar.Quelvar-$s.png; done

set(QUELVAR_APP_ID io.github.quelvar.Quelvar)
# Placeholder until the project has a public home; the metainfo, the copyright file and the package
# contact use the same reserved .example domain.
set(QUELVAR_HOMEPAGE "https://quelvar.example/")
set(_qv_pkg ${CMAKE_CURRENT_LIST_DIR})

# The version is written in these texts as well; a new version must not leave them behind.
foreach(check "changelog|^quelvar \\(${PROJECT_VERSION}\\) " "quelvar.1|\"Quelvar ${PROJECT_VERSION}\""
              "quelvar.zh_CN.1|\"Quelvar ${PROJECT_VERSION}\""
              "${QUELVAR_APP_ID}.metainfo.xml|<release version=\"${PROJECT_VERSION}\"")
  string(REPLACE "|" ";" check "${check}")
  list(GET check 0 file)
  list(GET check 1 pattern)
  file(READ ${_qv_pkg}/${file} text)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "packaging/${file} does not mention version ${PROJECT_VERSION}: add it there")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_qv_pkg}/${file})
endforeach()

include(GNUInstallDirs)
install(FILES ${_qv_pkg}/${QUELVAR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_qv_pkg}/${QUELVAR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_qv_pkg}/${QUELVAR_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${_qv_pkg}/icons/${QUELVAR_APP_ID}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${QUELVAR_APP_ID}.png)
endforeach()
include(${_qv_pkg}/lessonmime.cmake)

# The changelog and the manual pages compressed as Debian wants them: best compression and no name or time
# in the header, so that the same text always gives the same file.
find_program(QUELVAR_GZIP gzip REQUIRED)
function(quelvar_gzip source output)
  get_filename_component(folder ${output} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  execute_process(COMMAND ${QUELVAR_GZIP} -9nc ${source} OUTPUT_FILE ${output} COMMAND_ERROR_IS_FATAL ANY)
endfunction()
set(_qv_gz ${CMAKE_CURRENT_BINARY_DIR}/packaging)
quelvar_gzip(${_qv_pkg}/changelog ${_qv_gz}/changelog.gz)
quelvar_gzip(${_qv_pkg}/quelvar.1 ${_qv_gz}/man/quelvar.1.gz)
quelvar_gzip(${_qv_pkg}/quelvar.zh_CN.1 ${_qv_gz}/man-zh_CN/quelvar.1.gz)
install(FILES ${_qv_pkg}/copyright ${_qv_gz}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${_qv_gz}/man/quelvar.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_qv_gz}/man-zh_CN/quelvar.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/zh_CN/man1)
# Stripping leaves the compiler's version strings (.comment); dh_strip drops them, and so do we.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quelvar\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")

if(QUELVAR_TESTS)
  find_program(QUELVAR_DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(QUELVAR_APPSTREAMCLI appstreamcli)
  if(QUELVAR_DESKTOP_FILE_VALIDATE)
    add_test(NAME packaging_desktop_file
             COMMAND ${QUELVAR_DESKTOP_FILE_VALIDATE} ${_qv_pkg}/${QUELVAR_APP_ID}.desktop)
    # The validator exits 0 on hints too; only real complaints should fail.
    set_tests_properties(packaging_desktop_file PROPERTIES FAIL_REGULAR_EXPRESSION "error:|warning:")
  endif()
  if(QUELVAR_APPSTREAMCLI)
    add_test(NAME packaging_metainfo
             COMMAND ${QUELVAR_APPSTREAMCLI} validate --no-net ${_qv_pkg}/${QUELVAR_APP_ID}.metainfo.xml)
  endif()
  # Builds the .deb apart from build/ and runs lintian on it; skipped when lintian is not installed. Not in
  # the sanitizer build, which nobody packages.
  if(NOT QUELVAR_SANITIZE)
    add_test(NAME packaging_lintian
             COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                     -P ${_qv_pkg}/lintian_test.cmake)
    set_tests_properties(packaging_lintian PROPERTIES SKIP_REGULAR_EXPRESSION "lintian is not installed"
                                                      TIMEOUT 600)
  endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quelvar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quelvar")
if(NOT CPACK_PACKAGE_CONTACT)
  set(CPACK_PACKAGE_CONTACT "Quelvar maintainers <maintainers@quelvar.example>")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "function plotter for secondary-school teachers and pupils")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quelvar draws the functions taught in secondary school: quadratic, power,
logarithmic, exponential, sine, cosine and tangent. Type the coefficients to
see the formula and the graph; step checked coefficients up and down to watch
the graph change. It also plots any typed expression in x, computes values,
lets you draw and write labels on the canvas, and saves the canvas as a
picture. The interface is in Simplified Chinese.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUELVAR_HOMEPAGE})
set(CPACK_STRIP_FILES ON)

# Any of these serves: the program's font list names a face of each (src/surface/songfont.h).
set(QUELVAR_CJK_FONT_PACKAGES "fonts-noto-cjk | fonts-wqy-microhei | fonts-arphic-uming")
if(TARGET test_songfont)
  target_compile_definitions(test_songfont PRIVATE QUELVAR_CJK_FONT_PACKAGES="${QUELVAR_CJK_FONT_PACKAGES}")
endif()
# Qt finds its platform plugins and its translations at run time and the Chinese texts need a CJK font: none
# of them shows up as a linked library, so they are named by hand. The libraries themselves come from
# dpkg-shlibdeps (dpkg-dev) where it is installed; without it, the list below is what it gives on Debian 12.
set(_qv_runtime_deps "qt6-qpa-plugins, qt6-translations-l10n, ${QUELVAR_CJK_FONT_PACKAGES}")
find_program(QUELVAR_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QUELVAR_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${_qv_runtime_deps}")
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 11), libqt6core6 (>= 6.4.0), libqt6gui6 (>= 6.1.2), libqt6widgets6 (>= 6.3.0), libqt6svg6 (>= 6.4.0), libqt6printsupport6 (>= 6.4.0), libginac11 (>= 1.8.6), libcln6 (>= 1.3.6), ${_qv_runtime_deps}")
endif()

include(CPack)
