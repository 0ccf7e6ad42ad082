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

# orvane_require_program(<variable> <name>... [WHY <text>])
# The tests run real programs; one that is missing is a broken set-up (the
# test command installs them all), so configuring stops and names it
# instead of leaving tests out.
function(orvane_require_program variable)
	cmake_parse_arguments(ARG "" "WHY" "" ${ARGN})
	find_program(${variable} NAMES ${ARG_UNPARSED_ARGUMENTS})
	if(NOT ${variable})
		list(JOIN ARG_UNPARSED_ARGUMENTS " or " names)
		message(FATAL_ERROR "The tests need ${names} (${ARG_WHY}); "
			"./dev installs it, or configure with -DORVANE_TESTS=OFF.")
	endif()
endfunction()
