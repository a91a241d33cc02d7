# Helpers of bench/startup.sh: the launcher that times a start from exec to the first painted window,
# the program with the start-up probe, and a bare Qt window with Chinese text to compare with.
add_library(bench_startup_probe STATIC ${CMAKE_CURRENT_LIST_DIR}/startupprobe.cpp ${CMAKE_CURRENT_LIST_DIR}/startupprobe.h)
target_link_libraries(bench_startup_probe PUBLIC Qt6::Widgets)
target_include_directories(bench_startup_probe PUBLIC ${CMAKE_CURRENT_LIST_DIR})
add_executable(bench_startup_launch ${CMAKE_CURRENT_LIST_DIR}/startup_launch.cpp)
add_executable(bench_startup_quelvar ${CMAKE_CURRENT_LIST_DIR}/startupquelvar.cpp ${PROJECT_SOURCE_DIR}/src/app/quelvar.qrc)
target_link_libraries(bench_startup_quelvar PRIVATE quelvar_app bench_startup_probe)
add_executable(bench_startup_bare ${CMAKE_CURRENT_LIST_DIR}/startup_bare.cpp)
target_link_libraries(bench_startup_bare PRIVATE quelvar_app bench_startup_probe)
set_target_properties(bench_startup_launch PROPERTIES AUTOMOC OFF)
