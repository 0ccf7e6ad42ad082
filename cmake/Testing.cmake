find_package(GTest REQUIRED)
include(GoogleTest)

# orvane_add_test(<name> SOURCES ... [LIBS ...])
# Builds one test program and registers each of its cases with CTest under
# "<name>.<Suite>.<Case>", so that `ctest -R ^platform_support` runs one folder.
function(orvane_add_test name)
	cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
	add_executable(${name} ${ARG_SOURCES})
	target_link_libraries(${name} PRIVATE orvane_test_main ${ARG_LIBS}
		GTest::gtest GTest::gmock)
	gtest_discover_tests(${name}
		TEST_PREFIX "${name}."
		DISCOVERY_MODE PRE_TEST
		DISCOVERY_TIMEOUT 60
		PROPERTIES TIMEOUT 300)
endfunction()
