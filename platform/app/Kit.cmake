# orvane_install_app_record(<target> SIGNATURE <signature>
#                           [FLAGS <words>...] [NAME <name>] [DESTINATION <dir>])
# Installs the application registry record of a program of the suite, so
# that the roster finds it by signature: "<datadir>/orvane/etc/apps/<name>"
# (the "/boot/beos/etc/apps" folder). FLAGS are the record's words
# (single-launch, multiple-launch, exclusive-launch, background,
# argv-only); DESTINATION is where the program is installed (the bin
# folder by default).
function(orvane_install_app_record target)
	cmake_parse_arguments(ARG "" "SIGNATURE;NAME;DESTINATION" "FLAGS" ${ARGN})
	if(NOT ARG_SIGNATURE)
		message(FATAL_ERROR "orvane_install_app_record: no SIGNATURE")
	endif()
	if(NOT ARG_DESTINATION)
		set(ARG_DESTINATION ${CMAKE_INSTALL_BINDIR})
	endif()
	if(IS_ABSOLUTE "${ARG_DESTINATION}")
		set(folder "${ARG_DESTINATION}")
	else()
		set(folder "${CMAKE_INSTALL_PREFIX}/${ARG_DESTINATION}")
	endif()
	if(NOT ARG_NAME)
		set(ARG_NAME ${target})
	endif()

	# The file name: the signature in lower case, everything but letters,
	# digits, '-', '_' and '+' as "%XX" (as the roster names it).
	string(TOLOWER "${ARG_SIGNATURE}" lower)
	string(LENGTH "${lower}" length)
	math(EXPR last "${length} - 1")
	set(fileName "")
	foreach(index RANGE ${last})
		string(SUBSTRING "${lower}" ${index} 1 character)
		if(character MATCHES "^[a-z0-9_+-]$")
			string(APPEND fileName "${character}")
		else()
			string(HEX "${character}" hex)
			string(TOUPPER "${hex}" hex)
			string(APPEND fileName "%${hex}")
		endif()
	endforeach()

	string(JOIN " " flags ${ARG_FLAGS})
	set(record "signature ${ARG_SIGNATURE}\n")
	string(APPEND record "path ${folder}/$<TARGET_FILE_NAME:${target}>\n")
	string(APPEND record "name ${ARG_NAME}\n")
	if(flags)
		string(APPEND record "flags ${flags}\n")
	endif()
	set(output ${CMAKE_CURRENT_BINARY_DIR}/app-records/${fileName})
	file(GENERATE OUTPUT ${output} CONTENT "${record}")
	install(FILES ${output}
		DESTINATION ${CMAKE_INSTALL_DATADIR}/orvane/etc/apps)
endfunction()

# The roster's tests start a small program of their own, the application
# tests one that reports the arguments its application got.
if(ORVANE_TESTS)
	platform_test_program(platform_app_roster_test_program
		${CMAKE_CURRENT_SOURCE_DIR}/app/tests/helpers/RosterTestProgram.cpp
		FOR platform_app AS ROSTER_TEST_PROGRAM LIBS platform)
	platform_test_program(platform_app_argv_report
		${CMAKE_CURRENT_SOURCE_DIR}/app/tests/helpers/ArgvReportProgram.cpp
		FOR platform_app AS ARGV_REPORT_PROGRAM LIBS platform)
endif()
