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
endif()
