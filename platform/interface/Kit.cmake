# The interface kit draws with cairo and pango, reads SVG with librsvg and
# presents windows on X11 (or on the headless display when there is none).
find_package(PkgConfig REQUIRED)
pkg_check_modules(ORVANE_INTERFACE_LIBS REQUIRED IMPORTED_TARGET
	cairo pangocairo pango librsvg-2.0 x11 xext xtst libpng libjpeg)
target_link_libraries(platform PRIVATE PkgConfig::ORVANE_INTERFACE_LIBS)

if(ORVANE_TESTS AND TARGET platform_interface)
	# The tests read pixels back through cairo and drive Xvfb with XTest.
	target_link_libraries(platform_interface PRIVATE
		PkgConfig::ORVANE_INTERFACE_LIBS)
	orvane_require_program(ORVANE_XVFB Xvfb WHY "the window tests' X server")
	orvane_require_program(ORVANE_XCLIP xclip
		WHY "the clipboard test's other program")
	target_compile_definitions(platform_interface PRIVATE
		ORVANE_XVFB="${ORVANE_XVFB}" ORVANE_XCLIP="${ORVANE_XCLIP}")

	# A program that starts a test's X server and dies without stopping it.
	platform_test_program(platform_interface_xvfb_holder
		${CMAKE_CURRENT_SOURCE_DIR}/interface/tests/helpers/XvfbHolder.cpp
		FOR platform_interface AS XVFB_HOLDER LIBS orvane_test_support)
endif()

# The demo program, installed with the suite's tools.
add_executable(interface_demo
	${CMAKE_CURRENT_SOURCE_DIR}/interface/demo/InterfaceDemo.cpp
	${CMAKE_CURRENT_SOURCE_DIR}/interface/demo/ControlsPage.cpp)
target_link_libraries(interface_demo PRIVATE platform)
install(TARGETS interface_demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
