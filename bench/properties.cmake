# bench_properties: what the properties window computes at every keystroke, per family.
add_executable(bench_properties ${CMAKE_CURRENT_LIST_DIR}/properties_bench.cpp)
target_link_libraries(bench_properties PRIVATE benchmark::benchmark benchmark::benchmark_main quelvar_properties)
set_target_properties(bench_properties PROPERTIES AUTOMOC OFF)
