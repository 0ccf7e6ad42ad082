# The translation kit's tests write their images with cairo.
if(ORVANE_TESTS AND TARGET platform_translation)
	target_link_libraries(platform_translation PRIVATE
		PkgConfig::ORVANE_INTERFACE_LIBS)
endif()
