# The tray: the desktop's shelf for replicants, the program BDeskbar talks
# to. It is installed with its registry record, so the roster starts it.
add_executable(orvane_tray
	${CMAKE_CURRENT_SOURCE_DIR}/tracker/tray/TrayApp.cpp
	${CMAKE_CURRENT_SOURCE_DIR}/tracker/tray/TrayItemStore.cpp
	${CMAKE_CURRENT_SOURCE_DIR}/tracker/tray/TrayMain.cpp
	${CMAKE_CURRENT_SOURCE_DIR}/tracker/tray/TrayShelf.cpp)
target_link_libraries(orvane_tray PRIVATE platform)
set_target_properties(orvane_tray PROPERTIES OUTPUT_NAME Tray)
install(TARGETS orvane_tray RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
orvane_install_app_record(orvane_tray SIGNATURE application/x-vnd.Orvane-Tray
	NAME Tray FLAGS single-launch background)

if(ORVANE_TESTS AND TARGET platform_interface)
	# BDeskbar's tests start the tray.
	add_dependencies(platform_interface orvane_tray)
	target_compile_definitions(platform_interface PRIVATE
		ORVANE_TRAY_PROGRAM="$<TARGET_FILE:orvane_tray>")
endif()
