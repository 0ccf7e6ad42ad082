# The AVI extractor, side by side with libavformat on a two-hour file that
# the benchmark makes with ffmpeg on its first run (in bench-cache/).
find_package(PkgConfig)
if(PKG_CONFIG_FOUND)
	pkg_check_modules(AVFORMAT IMPORTED_TARGET libavformat libavcodec
		libavutil)
endif()
if(AVFORMAT_FOUND)
	add_executable(avi_bench ${CMAKE_CURRENT_LIST_DIR}/AviBench.cpp)
	target_link_libraries(avi_bench PRIVATE platform benchmark::benchmark
		PkgConfig::AVFORMAT)
	add_dependencies(avi_bench tessaly)
	target_compile_definitions(avi_bench PRIVATE
		AVI_BENCH_CACHE="${CMAKE_BINARY_DIR}/bench-cache")
else()
	message(STATUS "libavformat not found: avi_bench is not built"
		" (deps/media.list)")
endif()
