// media_format records, the codec table and where add-ons are looked for.

#include "media/ExtractorRoster.h"
#include "media/MediaFile.h"
#include "media/MediaFormats.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <string.h>

// Checks that a copied media_format holds its own meta data buffer, so that clearing or
// self-assigning one record leaves the other's three bytes in place.
TEST(MediaFormat, CopiesOwnTheirMetaData)
{
	media_format format;
	// A default-constructed record is expected to have no type and no meta data.
	EXPECT_EQ(B_MEDIA_NO_TYPE, format.type);
	EXPECT_EQ(nullptr, format.MetaData());
	const char extra[] = "\x01\x02\x03";
	ASSERT_EQ(B_OK, format.SetMetaData(extra, 3));
	format.type = B_MEDIA_ENCODED_VIDEO;
	format.u.encoded_video.encoding = 7;

	media_format copy(format);
	ASSERT_EQ(3u, copy.MetaDataSize());
	// Different pointers with equal bytes show that the copy got its own three bytes rather than
	// sharing the original's buffer.
	EXPECT_NE(format.MetaData(), copy.MetaData());
	EXPECT_EQ(0, memcmp(extra, copy.MetaData(), 3));
	EXPECT_EQ(7u, copy.Encoding());
	EXPECT_TRUE(copy.IsVideo());

	format.Clear();
	EXPECT_EQ(nullptr, format.MetaData());
	// Clear() on the original drops only its own meta data, and the copy still reports 3 bytes.
	EXPECT_EQ(3u, copy.MetaDataSize());
	format = copy;
	// Self-assignment must keep the three bytes that the assignment above gave `format`.
	format = format;
	EXPECT_EQ(3u, format.MetaDataSize());
}


TEST(MediaFormats, AVICodesMapToEncodings)
{
	struct Case {
		uint32		code;
		media_type	type;
		const char*	shortName;
	};
	// Each AVI code, read as the given media type, must give a format whose codec short name
	// matches; 'XVID' and 'FMP4' both map to "mpeg4", and code 0 as video maps to "rgb".
	const Case cases[] = {
		{ 'MJPG', B_MEDIA_ENCODED_VIDEO, "mjpeg" },
		{ 'XVID', B_MEDIA_ENCODED_VIDEO, "mpeg4" },
		{ 'FMP4', B_MEDIA_ENCODED_VIDEO, "mpeg4" },
		{ 0, B_MEDIA_ENCODED_VIDEO, "rgb" },
		{ 0x65610055, B_MEDIA_ENCODED_AUDIO, "mp3" },
		{ 0x65610002, B_MEDIA_ENCODED_AUDIO, "adpcm_ms" },
		{ 0x65610011, B_MEDIA_ENCODED_AUDIO, "adpcm_ima" },
	};
	for (const Case& test : cases) {
		media_format format;
		ASSERT_EQ(B_OK, BMediaFormats::GetAVIFormatFor(test.code, &format,
			test.type)) << test.shortName;
		EXPECT_EQ(test.type, format.type);
		media_codec_info info;
		ASSERT_EQ(B_OK, BMediaFormats::GetCodecInfoFor(format, &info));
		EXPECT_STREQ(test.shortName, info.short_name);
	}
	media_format format;
	EXPECT_EQ(B_MEDIA_BAD_FORMAT, BMediaFormats::GetAVIFormatFor('ZZZZ',
		&format));
	// a video code is not an audio codec
	EXPECT_EQ(B_MEDIA_BAD_FORMAT, BMediaFormats::GetAVIFormatFor('MJPG',
		&format, B_MEDIA_ENCODED_AUDIO));
	// After the failed lookups, `format` is expected to still have no type.
	EXPECT_EQ(B_MEDIA_NO_TYPE, format.type);
}


TEST(ExtractorRoster, AddOnPathListsFolders)
{
	TempFolder first;
	TempFolder second;
	mkdir((first.Path() + "/media").c_str(), 0755);
	write_test_file(first.Path() + "/media/b.so", "not an add-on");
	write_test_file(first.Path() + "/media/a.so", "not an add-on either");
	write_test_file(first.Path() + "/media/readme.txt", "skipped");
	// The two folders are joined by "::", which leaves an empty entry between them.
	setenv("ORVANE_ADDON_PATH", (first.Path() + "::" + second.Path()).c_str(),
		1);

	std::vector<std::string> folders
		= BPrivate::ExtractorRoster::MediaAddOnFolders();
	// Exactly two folders are expected, so the empty entry adds none, and each folder gets
	// "/media" appended in path order.
	ASSERT_EQ(2u, folders.size());
	EXPECT_EQ(first.Path() + "/media", folders[0]);
	EXPECT_EQ(second.Path() + "/media", folders[1]);
	std::vector<std::string> files
		= BPrivate::ExtractorRoster::MediaAddOnFiles();
	// Only the two .so files count and readme.txt is left out; a.so comes first although b.so was
	// written first.
	ASSERT_EQ(2u, files.size());
	EXPECT_EQ(first.Path() + "/media/a.so", files[0]);

	// files that are not add-ons are passed over
	BMallocIO source;
	source.Write("RIFF", 4);
	BMediaFile file(&source);
	// A source holding only "RIFF" is expected to find no handler, even with the non-add-on .so
	// files on the path.
	EXPECT_EQ(B_MEDIA_NO_HANDLER, file.InitCheck());
	// Unsetting the variable keeps later tests from searching the temporary folders.
	unsetenv("ORVANE_ADDON_PATH");
}
