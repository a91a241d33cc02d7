# bench_functions: one full-range plot of each family on the image surface, and the samples added
# at the ends of drawn stretches in the frames of several zooms.
add_executable(bench_functions ${CMAKE_CURRENT_LIST_DIR}/functions_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/guibenchmain.cpp)
target_link_libraries(bench_functions PRIVATE benchmark::benchmark quelvar_functions quelvar_frame)
# The plot inputs the tests use too.
target_include_directories(bench_functions PRIVATE ${PROJECT_SOURCE_DIR}/tests)
