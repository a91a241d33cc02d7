# bench_record: rebuilds at 1x and fitted to a large screen, a trace drawn again from the record after a
# resize, and the memory of 100 expression runs on one canvas.
add_executable(bench_record ${CMAKE_CURRENT_LIST_DIR}/record_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/guibenchmain.cpp)
target_link_libraries(bench_record PRIVATE benchmark::benchmark quelvar_frame quelvar_functions
                                           quelvar_expressiondialog)
target_include_directories(bench_record PRIVATE ${PROJECT_SOURCE_DIR}/tests)
