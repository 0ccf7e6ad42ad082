# Installing a package with the real stub, side by side with a plain unzip
# of the same archive.
add_executable(package_bench ${CMAKE_CURRENT_LIST_DIR}/PackageBench.cpp)
target_link_libraries(package_bench PRIVATE builder_package
	benchmark::benchmark)
add_dependencies(package_bench OrvanePackage)
target_compile_definitions(package_bench PRIVATE
	ORVANE_STUB="$<TARGET_FILE:OrvanePackage>")
