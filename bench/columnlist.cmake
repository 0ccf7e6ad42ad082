# The column list view at the size of a large music library: adding 100,000
# rows of four columns, sorting them by each column, and one full frame at
# the top, the middle and the end, beside the same with 100 rows.
if(TARGET toolkit)
	add_executable(columnlist_bench ${CMAKE_CURRENT_LIST_DIR}/ColumnListBench.cpp)
	target_link_libraries(columnlist_bench PRIVATE toolkit platform
		benchmark::benchmark)
endif()
