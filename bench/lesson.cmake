# bench_lesson: writing and reading lesson files, a classroom lesson, one holding 100 expression runs and the
# largest the limits allow; and nlohmann-json's parser alone on the same files.
find_package(nlohmann_json 3 REQUIRED)
add_executable(bench_lesson ${CMAKE_CURRENT_LIST_DIR}/lesson_bench.cpp)
target_link_libraries(bench_lesson PRIVATE benchmark::benchmark benchmark::benchmark_main quelvar_lesson
                                           nlohmann_json::nlohmann_json)
set_target_properties(bench_lesson PROPERTIES AUTOMOC OFF)
