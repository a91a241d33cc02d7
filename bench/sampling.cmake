# bench_sampling: the samples added where a chord strays from the curve: y = sin(100x) over the widest
# range, straight lines, each family's default plot, and a steep expression run.
add_executable(bench_sampling ${CMAKE_CURRENT_LIST_DIR}/sampling_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/guibenchmain.cpp)
target_link_libraries(bench_sampling PRIVATE benchmark::benchmark quelvar_functions quelvar_frame quelvar_expressiondialog)
target_include_directories(bench_sampling PRIVATE ${PROJECT_SOURCE_DIR}/tests)
