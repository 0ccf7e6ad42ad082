// Status codes: their fixed values, their texts and the errno mapping.

#include <support/Errors.h>
#include <support/SupportDefs.h>

#include <gtest/gtest.h>

#include <errno.h>
#include <string.h>

#include <set>
#include <string>


TEST(Errors, CodesOthersRelyOnKeepTheirValues)
{
	// Tool and file formats carry these numbers.
	EXPECT_EQ((int32)0x80004007, (int32)B_LAST_BUFFER_ERROR);
	EXPECT_EQ((int32)0x8000A008, (int32)B_DEV_SEEK_ERROR);
	EXPECT_EQ((int32)0x80000000, (int32)B_NO_MEMORY);
	EXPECT_EQ(-1, B_ERROR);
	EXPECT_EQ(0, B_OK);
}


TEST(Errors, EveryRangeHasItsOwnTexts)
{
	// One or more codes from every range that has codes; each has a text
	// of its own, none falls back to the unknown text.
	const int32 kCodes[] = {
		B_OK, B_ERROR,
		B_NO_MEMORY, B_IO_ERROR, B_PERMISSION_DENIED, B_BAD_INDEX,
		B_BAD_VALUE, B_TIMED_OUT, B_WOULD_BLOCK, B_NOT_SUPPORTED,
		B_BAD_SEM_ID, B_BAD_THREAD_ID, B_BAD_THREAD_STATE, B_BAD_PORT_ID,
		B_BAD_IMAGE_ID, B_MISSING_SYMBOL, B_DEBUGGER_ALREADY_INSTALLED,
		B_BAD_REPLY, B_BAD_HANDLER, B_LAUNCH_FAILED, B_NOT_A_MESSAGE,
		B_SHUTTING_DOWN,
		B_NO_DISPLAY,
		B_STREAM_NOT_FOUND, B_LAST_BUFFER_ERROR, B_MEDIA_SYSTEM_FAILURE,
		B_MEDIA_BAD_FORMAT, B_MEDIA_TIME_SOURCE_BUSY,
		B_MEDIA_REALTIME_UNAVAILABLE,
		B_NO_TRANSLATOR, B_ILLEGAL_DATA,
		B_FILE_ERROR, B_ENTRY_NOT_FOUND, B_IS_A_DIRECTORY, B_LINK_LIMIT,
		B_ATTRIBUTES_UNSUPPORTED,
		B_DEV_INVALID_IOCTL, B_DEV_SEEK_ERROR, B_DEV_DOOR_OPEN,
	};
	std::set<std::string> seen;
	for (int32 code : kCodes) {
		SCOPED_TRACE(code);
		const char* text = status_text(code);
		ASSERT_NE(nullptr, text);
		EXPECT_EQ(nullptr, strstr(text, "Unknown"));
		EXPECT_TRUE(seen.insert(text).second) << text;
	}
	EXPECT_STREQ("No error", status_text(B_OK));
	EXPECT_STREQ("Out of memory", status_text(B_NO_MEMORY));
}


TEST(Errors, ErrnoMapsToNamedCodesOrToThePosixRange)
{
	struct Case {
		int error;
		int32 status;
	};
	const Case kCases[] = {
		{ 0, B_OK }, { ENOENT, B_ENTRY_NOT_FOUND }, { EACCES, B_PERMISSION_DENIED },
		{ ENOMEM, B_NO_MEMORY }, { EEXIST, B_FILE_EXISTS },
		{ EISDIR, B_IS_A_DIRECTORY }, { ELOOP, B_LINK_LIMIT },
		{ ENOSPC, B_DEVICE_FULL }, { EXDEV, B_CROSS_DEVICE_LINK },
		{ ETIMEDOUT, B_TIMED_OUT }, { EINVAL, B_BAD_VALUE },
		{ ENOTCONN, B_POSIX_ERROR_BASE + ENOTCONN },
		{ E2BIG, B_POSIX_ERROR_BASE + E2BIG },
		{ 0x12345, B_ERROR }, { -3, B_ERROR },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.error);
		EXPECT_EQ(test.status, status_from_errno(test.error));
	}
	errno = EROFS;
	EXPECT_EQ(B_READ_ONLY_DEVICE, status_from_last_errno());
}


TEST(Errors, MappedErrnoReadsAsTheSystemText)
{
	EXPECT_STREQ(strerror(ENOTCONN),
		status_text(status_from_errno(ENOTCONN)));
	EXPECT_STREQ(strerror(E2BIG), status_text(B_POSIX_ERROR_BASE + E2BIG));
	// The same text object each time: callers may keep the pointer.
	EXPECT_EQ(status_text(B_POSIX_ERROR_BASE + EDOM),
		status_text(B_POSIX_ERROR_BASE + EDOM));
}


TEST(Errors, UnknownCodesNameTheirNumber)
{
	EXPECT_STREQ("Unknown error (12345)", status_text(12345));
	EXPECT_STREQ("Unknown error (-2147475457)",
		status_text(B_OS_ERROR_BASE + 0xfff));

	// A flood of garbage codes does not grow without end, and every text
	// stays readable.
	const char* first = status_text(777777);
	for (int32 code = 1000000; code < 1003000; code++)
		ASSERT_NE(nullptr, status_text(code));
	EXPECT_STREQ("Unknown error (777777)", first);
	EXPECT_STREQ("Unknown error", status_text(2000000));
	// System texts are not crowded out.
	EXPECT_STREQ(strerror(EPROTO), status_text(B_POSIX_ERROR_BASE + EPROTO));
}
