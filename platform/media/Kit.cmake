# The media kit decodes MP3 with libmpg123 and Ogg Vorbis with libvorbisfile,
# and reads and writes PCM files with libsndfile.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ORVANE_MEDIA_LIBS REQUIRED IMPORTED_TARGET
	libmpg123 vorbisfile sndfile)
target_link_libraries(platform PRIVATE PkgConfig::ORVANE_MEDIA_LIBS)
