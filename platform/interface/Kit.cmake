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

	# Our windows under a real window manager: openbox manages the X server
	# of this program, so its tests are a program of their own.
	orvane_require_program(ORVANE_OPENBOX openbox
		WHY "the window manager the window tests run under")
	orvane_add_test(platform_interface_wm
		SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/interface/tests/wm/X11WindowManagerTest.cpp
		LIBS platform PkgConfig::ORVANE_INTERFACE_LIBS)
	target_include_directories(platform_interface_wm PRIVATE
		${CMAKE_CURRENT_SOURCE_DIR}/interface/tests)
	target_compile_definitions(platform_interface_wm PRIVATE
		ORVANE_XVFB="${ORVANE_XVFB}" ORVANE_OPENBOX="${ORVANE_OPENBOX}")
endif()

# The demo program (demo/ at the top) shows this kit's controls with the
# page of interface/demo/.
