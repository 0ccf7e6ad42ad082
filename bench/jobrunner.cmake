# The job runner's reading of tool output, side by side with cat.
add_executable(jobrunner_bench ${CMAKE_CURRENT_LIST_DIR}/JobRunnerBench.cpp)
target_link_libraries(jobrunner_bench PRIVATE burner_engine
	benchmark::benchmark)
