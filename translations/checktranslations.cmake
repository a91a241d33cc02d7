# cmake -DLUPDATE=... -DSOURCES=<src folder> -DTS=<.ts> -DWORK=<scratch folder> -P checktranslations.cmake
# Runs lupdate over the sources into a copy of the .ts, so that a text added to the code but not to the
# .ts shows up as unfinished as surely as an entry left untranslated in it; fails on any.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${TS} NAME)
file(COPY ${TS} DESTINATION ${WORK})
execute_process(COMMAND ${LUPDATE} -silent -no-obsolete -source-language zh_CN ${SOURCES} -ts ${WORK}/${name}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${out}${err}")
endif()
file(READ ${WORK}/${name} ts)
string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*(<comment>[^<]*</comment>[ \t\r\n]*)?<translation type=\"unfinished\"" unfinished "${ts}")
string(REGEX MATCHALL "type=\"unfinished\"" marks "${ts}")
list(LENGTH marks count)
if(count GREATER 0)
  string(REPLACE ";" "\n" list "${unfinished}")
  message(FATAL_ERROR "${count} text(s) without an English translation in ${name} "
                      "(cmake --build build --target update_translations, then translate):\n${list}")
endif()
message(STATUS "${name}: every source text translated")
