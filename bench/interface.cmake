# Headless frame time of a window full of text and lines, side by side with
# the same frame drawn with cairo and pango directly.
add_executable(interface_bench ${CMAKE_CURRENT_LIST_DIR}/InterfaceBench.cpp)
find_package(PkgConfig REQUIRED)
pkg_check_modules(INTERFACE_BENCH_LIBS REQUIRED IMPORTED_TARGET cairo pangocairo)
target_link_libraries(interface_bench PRIVATE platform benchmark::benchmark
	PkgConfig::INTERFACE_BENCH_LIBS)
