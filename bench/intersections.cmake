# bench_intersections: where two curves meet (求交点) over the widest frame, per pair of curves.
add_executable(bench_intersections ${CMAKE_CURRENT_LIST_DIR}/intersections_bench.cpp)
target_link_libraries(bench_intersections PRIVATE benchmark::benchmark benchmark::benchmark_main quelvar_intersections)
set_target_properties(bench_intersections PROPERTIES AUTOMOC OFF)
