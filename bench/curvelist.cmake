# bench_curvelist: the list of curves (图像列表) following a scene of 100 curves, per change of the scene.
add_executable(bench_curvelist ${CMAKE_CURRENT_LIST_DIR}/curvelist_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/guibenchmain.cpp)
target_link_libraries(bench_curvelist PRIVATE benchmark::benchmark quelvar_curvelistwindow Qt6::Widgets)
target_compile_definitions(bench_curvelist PRIVATE QUELVAR_BENCH_WIDGETS)
