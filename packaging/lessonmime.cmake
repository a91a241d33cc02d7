# The lesson file type (application/x-quelvar-lesson, *.qvl) for file managers: its shared-mime-info
# description, and the program's icon under the type's own icon name for desktops that look there.
# Included from packaging.cmake; the .deb needs no script for it, as dpkg triggers update the databases.
install(FILES ${_qv_pkg}/${QUELVAR_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${QUELVAR_APP_ID}.xml)
install(FILES ${_qv_pkg}/${QUELVAR_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
        RENAME application-x-quelvar-lesson.svg)

if(QUELVAR_TESTS)
  find_program(QUELVAR_UPDATE_MIME_DATABASE update-mime-database)
  find_program(QUELVAR_UPDATE_DESKTOP_DATABASE update-desktop-database)
  if(QUELVAR_UPDATE_MIME_DATABASE AND QUELVAR_UPDATE_DESKTOP_DATABASE)
    add_test(NAME packaging_lesson_type COMMAND bash ${_qv_pkg}/check-lesson-type.sh)
  endif()
endif()
