# Converting a 10-minute MP3 to a CD audio WAV with MediaConverter, side by
# side with ffmpeg doing the same; the MP3 is made with ffmpeg and lame on
# the first run (in bench-cache/).
if(TARGET burner_engine)
	add_executable(audio_bench ${CMAKE_CURRENT_LIST_DIR}/AudioBench.cpp)
	target_link_libraries(audio_bench PRIVATE burner_engine platform
		benchmark::benchmark)
	target_compile_definitions(audio_bench PRIVATE
		AUDIO_BENCH_CACHE="${CMAKE_BINARY_DIR}/bench-cache")
endif()
