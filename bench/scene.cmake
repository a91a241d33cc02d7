# bench_scene: with the picture kept, a zoom step that draws the whole scene again, fitted to a 1920 x 1080
# screen: a trace of 50 sines and 20 labels, and 100 expression runs.
add_executable(bench_scene ${CMAKE_CURRENT_LIST_DIR}/scene_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/guibenchmain.cpp)
target_link_libraries(bench_scene PRIVATE benchmark::benchmark quelvar_scene)
target_include_directories(bench_scene PRIVATE ${PROJECT_SOURCE_DIR}/tests)
