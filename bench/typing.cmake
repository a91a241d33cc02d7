# bench_typing: one key typed into a coefficient box holding as many characters as a number box takes,
# the formula box following it.
add_executable(bench_typing ${CMAKE_CURRENT_LIST_DIR}/typing_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/guibenchmain.cpp)
target_link_libraries(bench_typing PRIVATE benchmark::benchmark quelvar_app Qt6::Test)
target_compile_definitions(bench_typing PRIVATE QUELVAR_BENCH_WIDGETS)
