# Desktop integration (menu entry, icons, AppStream data) and the Debian package.
# Included last from the root CMakeLists.txt, so include(CPack) sees every install rule.
#
# The PNG icons are renderings of the SVG, made once and committed so that building needs no SVG renderer:
#   for s in 16 32 48 64 128 256; do rsvg-convert -w $s -h $s io.github.quelvar.Quelvar.svg \
#     -o icons/io.github.quelvar.Quelvar-$s.png; done

set(QUELVAR_APP_ID io.github.quelvar.Quelvar)
set(_qv_pkg ${CMAKE_CURRENT_LIST_DIR})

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
set(CPACK_STRIP_FILES ON)

# Qt finds its platform plugins at run time and the Chinese texts need a CJK font: neither shows up as a
# linked library, so both are named by hand. The libraries themselves come from dpkg-shlibdeps (dpkg-dev)
# where it is installed; without it, the list below is what it gives on Debian 12.
set(_qv_runtime_deps "qt6-qpa-plugins, fonts-noto-cjk")
find_program(QUELVAR_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QUELVAR_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${_qv_runtime_deps}")
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 11), libqt6core6 (>= 6.4.0), libqt6gui6 (>= 6.1.2), libqt6widgets6 (>= 6.3.0), ${_qv_runtime_deps}")
endif()

include(CPack)
