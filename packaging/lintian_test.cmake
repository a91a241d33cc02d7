# cmake -DCPACK=path/to/cpack -DBUILD_DIR=build -P lintian_test.cmake
# Builds the .deb from BUILD_DIR into BUILD_DIR/lintian-package and fails when lintian reports an error or a
# warning; its info tags are shown but pass.
cmake_minimum_required(VERSION 3.25)
find_program(LINTIAN lintian)
if(NOT LINTIAN)
  message("lintian is not installed (apt-get install lintian): the package is not checked")
  return()
endif()

set(out ${BUILD_DIR}/lintian-package)
file(REMOVE_RECURSE ${out})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${out}
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(GLOB packages ${out}/*.deb)
list(LENGTH packages count)
if(status OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack did not make one .deb (status ${status}):\n${log}")
endif()

execute_process(COMMAND ${LINTIAN} --display-info --fail-on error,warning ${packages}
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE complaints)
message("lintian ${packages}:\n${report}")
if(status)
  message(FATAL_ERROR "lintian found errors or warnings (status ${status}):\n${report}${complaints}")
endif()
