# A libFuzzer target for the reader and the extractor, built with clang and
# run for a short bounded time by ctest. It compiles
# its few platform sources itself so that it does not mix clang's sanitizer
# runtime with a sanitized gcc build of the platform library.
orvane_require_program(TESSALY_CLANGXX clang++ clang++-14
	WHY "the AVI reader's libFuzzer target")

set(fuzz_binary ${CMAKE_BINARY_DIR}/test-fixtures/tessaly_fuzz)
set(fuzz_sources
	${CMAKE_CURRENT_SOURCE_DIR}/fuzz/AVIFuzzTarget.cpp
	${CMAKE_CURRENT_SOURCE_DIR}/AVIUtils.cpp
	${CMAKE_CURRENT_SOURCE_DIR}/AVIStream.cpp
	${CMAKE_CURRENT_SOURCE_DIR}/TRIFFReader.cpp
	${CMAKE_CURRENT_SOURCE_DIR}/AVIExtractor.cpp
	${CMAKE_SOURCE_DIR}/platform/support/DataIO.cpp
	${CMAKE_SOURCE_DIR}/platform/media/MediaFormat.cpp
	${CMAKE_SOURCE_DIR}/platform/media/MediaFormats.cpp
	${CMAKE_SOURCE_DIR}/platform/media/MediaExtractor.cpp)
file(GLOB fuzz_headers ${CMAKE_CURRENT_SOURCE_DIR}/*.h
	${CMAKE_SOURCE_DIR}/platform/media/*.h)
add_custom_command(OUTPUT ${fuzz_binary}
	COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/test-fixtures
	COMMAND ${TESSALY_CLANGXX} -std=c++17 -O1 -g -Wno-multichar
		-fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
		-I${CMAKE_SOURCE_DIR}/platform -I${CMAKE_CURRENT_SOURCE_DIR}
		${fuzz_sources} -o ${fuzz_binary}
	DEPENDS ${fuzz_sources} ${fuzz_headers}
	COMMENT "Building the AVI fuzz target with clang"
	VERBATIM)
add_custom_target(tessaly_fuzz ALL DEPENDS ${fuzz_binary})

add_test(NAME extractor_fuzz_avi
	COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/run-fuzz.sh ${fuzz_binary}
		${CMAKE_CURRENT_SOURCE_DIR}/fuzz/avi.dict)
set_tests_properties(extractor_fuzz_avi PROPERTIES TIMEOUT 180)
