# bench_lesson: writing and reading lesson files, a classroom lesson and one holding 100 expression runs.
add_executable(bench_lesson ${CMAKE_CURRENT_LIST_DIR}/lesson_bench.cpp)
target_link_libraries(bench_lesson PRIVATE benchmark::benchmark benchmark::benchmark_main quelvar_lesson)
set_target_properties(bench_lesson PROPERTIES AUTOMOC OFF)
