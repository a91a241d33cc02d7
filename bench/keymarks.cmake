# bench_keymarks: marking the key points on the canvas (标在图上), with the labels placed clear of each other,
# the axis numbers and the curve.
add_executable(bench_keymarks ${CMAKE_CURRENT_LIST_DIR}/keymarks_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/guibenchmain.cpp)
target_link_libraries(bench_keymarks PRIVATE benchmark::benchmark quelvar_propertieswindow quelvar_frame)
