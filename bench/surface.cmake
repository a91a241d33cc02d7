add_executable(bench_surface ${CMAKE_CURRENT_LIST_DIR}/surface_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/guibenchmain.cpp)
target_link_libraries(bench_surface PRIVATE benchmark::benchmark quelvar_surface)
