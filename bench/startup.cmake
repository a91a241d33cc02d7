# Helpers of bench/startup.sh: the launcher that times a start from exec to the first painted window,
# and a bare Qt window with Chinese text to compare with.
add_executable(bench_startup_launch ${CMAKE_CURRENT_LIST_DIR}/startup_launch.cpp)
add_executable(bench_startup_bare ${CMAKE_CURRENT_LIST_DIR}/startup_bare.cpp)
target_link_libraries(bench_startup_bare PRIVATE quelvar_app)
set_target_properties(bench_startup_launch PROPERTIES AUTOMOC OFF)
