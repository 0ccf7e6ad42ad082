# Message flattening, side by side with a plain copy of the same bytes.
add_executable(message_bench ${CMAKE_CURRENT_LIST_DIR}/MessageBench.cpp)
target_link_libraries(message_bench PRIVATE platform benchmark::benchmark)
