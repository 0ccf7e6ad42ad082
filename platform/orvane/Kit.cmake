# The maker's library: desktop notifications go over D-Bus with gio; icons
# are drawn with cairo and librsvg, which the interface kit brings.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ORVANE_ORVANE_LIBS REQUIRED IMPORTED_TARGET gio-2.0)
target_link_libraries(platform PRIVATE PkgConfig::ORVANE_ORVANE_LIBS)

if(ORVANE_TESTS AND TARGET platform_orvane)
	# The widget and gallery tests read pixels back and write PNG files
	# with cairo; the notification test stands in for the desktop's
	# service over D-Bus.
	target_link_libraries(platform_orvane PRIVATE
		PkgConfig::ORVANE_INTERFACE_LIBS PkgConfig::ORVANE_ORVANE_LIBS)
	# The gallery shows the interface demo's page of controls too.
	target_sources(platform_orvane PRIVATE
		${CMAKE_CURRENT_SOURCE_DIR}/interface/demo/ControlsPage.cpp)
	# The icon tests look at the installed data of the build tree.
	add_dependencies(platform_orvane orvane_data)
	target_compile_definitions(platform_orvane PRIVATE
		ORVANE_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
	orvane_require_program(ORVANE_DBUS_DAEMON dbus-daemon
		WHY "the notification test's session bus")
	target_compile_definitions(platform_orvane PRIVATE
		ORVANE_DBUS_DAEMON="${ORVANE_DBUS_DAEMON}")
	# The tool bar's tests drive real windows on Xvfb with XTest, with the
	# interface kit's window fixture.
	orvane_require_program(ORVANE_XVFB Xvfb WHY "the window tests' X server")
	target_compile_definitions(platform_orvane PRIVATE
		ORVANE_XVFB="${ORVANE_XVFB}")
	target_include_directories(platform_orvane PRIVATE
		${CMAKE_CURRENT_SOURCE_DIR}/interface/tests)

	# The about box's picture comes from a program's "splashscreen"
	# resource: a small program gets one after every link.
	add_executable(platform_orvane_splash_maker
		${CMAKE_CURRENT_SOURCE_DIR}/orvane/tests/helpers/SplashMaker.cpp)
	target_link_libraries(platform_orvane_splash_maker PRIVATE platform)
	platform_test_program(platform_orvane_splash_host
		${CMAKE_CURRENT_SOURCE_DIR}/orvane/tests/helpers/SplashHost.cpp
		FOR platform_orvane AS SPLASH_HOST)
	# (A build step: leaks of system libraries at its exit are not its
	# concern.)
	add_custom_command(TARGET platform_orvane_splash_host POST_BUILD
		COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
			$<TARGET_FILE:platform_orvane_splash_maker>
			$<TARGET_FILE:platform_orvane_splash_host>
		VERBATIM)
	add_dependencies(platform_orvane_splash_host platform_orvane_splash_maker)
endif()
