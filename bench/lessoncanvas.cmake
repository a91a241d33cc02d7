# bench_lessoncanvas: the costliest lessons the format allows, at each of its limits, opened, undone to and
# fitted to a large screen; and the files that once froze the window.
add_executable(bench_lessoncanvas ${CMAKE_CURRENT_LIST_DIR}/lessoncanvas_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/guibenchmain.cpp)
target_link_libraries(bench_lessoncanvas PRIVATE benchmark::benchmark quelvar_lessoncanvas)
