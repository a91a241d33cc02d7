# cmake -DQUELVAR=path/to/quelvar -DVERSION=x.y.z -P commandline_test.cmake
# --help and --version must print and end at once without any display, never open the window (that
# would wait here until the time-out); an unknown option must fail with a message before the window opens.
# Fields: argument | exit status | what its output must match | platform ("" = no display at all).
cmake_minimum_required(VERSION 3.25)
set(cases
    "--help|0|--version|"
    "-h|0|--help-all|"
    "--version|0|^Quelvar ${VERSION}\n$|"
    "-v|0|^Quelvar ${VERSION}\n$|"
    "--no-such-option|1|no-such-option|offscreen")
set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 argument)
  list(GET fields 1 expected_status)
  list(GET fields 2 expected_text)
  list(GET fields 3 platform)
  set(display --unset=QT_QPA_PLATFORM)
  if(platform)
    set(display QT_QPA_PLATFORM=${platform})
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${display} ${QUELVAR} ${argument}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  if(expected_status EQUAL 0)
    set(text "${out}")
  else()
    set(text "${err}")
  endif()
  if(NOT status STREQUAL expected_status OR NOT text MATCHES "${expected_text}")
    string(APPEND failures "quelvar ${argument}: status ${status} (expected ${expected_status}), "
                           "output not matching '${expected_text}':\n${out}${err}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
