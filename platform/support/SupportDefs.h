/*
 * Basic types of the platform: fixed-width integers, status codes and the
 * identifiers the kits hand out.
 */
#ifndef _SUPPORT_DEFS_H
#define _SUPPORT_DEFS_H

#include <stddef.h>
#include <stdint.h>
#include <sys/types.h>

#include <support/Errors.h>

// Gives the platform's fixed-width integer names over the stdint types, builds status, time and
// identifier types on them, and adds timeout flags, name length limits and min/max macros.
typedef int8_t int8;
typedef uint8_t uint8;
typedef int16_t int16;
typedef uint16_t uint16;
typedef int32_t int32;
typedef uint32_t uint32;
typedef int64_t int64;
typedef uint64_t uint64;

typedef int32 status_t;
typedef int64 bigtime_t;
typedef uint32 type_code;
typedef uint32 perform_code;

typedef int32 thread_id;
typedef int32 team_id;
typedef int32 port_id;
typedef int32 sem_id;
typedef int32 image_id;

#ifndef B_INFINITE_TIMEOUT
// Waiting with no time limit is the largest int64, the top value of bigtime_t.
#	define B_INFINITE_TIMEOUT INT64_MAX
#endif

enum {
	// B_TIMEOUT and B_RELATIVE_TIMEOUT share 0x8, so they are one flag.
	B_TIMEOUT = 0x8,
	B_RELATIVE_TIMEOUT = 0x8,
	B_ABSOLUTE_TIMEOUT = 0x10
};

#define B_FILE_NAME_LENGTH 256
#define B_PATH_NAME_LENGTH 4096
#define B_ATTR_NAME_LENGTH 256
#define B_MIME_TYPE_LENGTH 256

// Each argument may be evaluated twice, so one with side effects, such as i++, runs twice.
#define min_c(a, b) ((a) > (b) ? (b) : (a))
#define max_c(a, b) ((a) > (b) ? (a) : (b))

#endif // _SUPPORT_DEFS_H
