# Warnings on and kept at zero; four-character codes are multi-character
# constants ('mfbm'), so that one warning is off.
add_compile_options(-Wall -Wextra -Wno-multichar)

find_program(ORVANE_CCACHE ccache)
if(ORVANE_CCACHE)
	set(CMAKE_C_COMPILER_LAUNCHER ${ORVANE_CCACHE})
	set(CMAKE_CXX_COMPILER_LAUNCHER ${ORVANE_CCACHE})
endif()

if(ORVANE_SANITIZE)
	add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
		-fno-omit-frame-pointer)
	add_link_options(-fsanitize=address,undefined)
endif()
