/*
 * BString: a growable byte string with the search, replace and case
 * operations the suite uses on names, paths and tool output.
 *
 * Offsets and lengths are in bytes. Search functions return -1 (B_ERROR)
 * when there is no match. Text is handled as bytes: UTF-8 passes through
 * unchanged, and case operations touch ASCII letters only.
 */
#ifndef _B_STRING_H
#define _B_STRING_H

#include <support/SupportDefs.h>

#include <string>

class BString {
public:
							BString();
							BString(const char* string);
							BString(const char* string, int32 maxLength);
							BString(const BString& other);
							BString(BString&& other) noexcept;
							~BString();

	// Access
	//! The text, never null; "" for an empty string.
	const char*				String() const { return fString.c_str(); }
	//! The length in bytes.
	int32					Length() const { return (int32)fString.size(); }
	//! The number of UTF-8 characters.
	int32					CountChars() const;
	bool					IsEmpty() const { return fString.empty(); }
	uint32					HashValue() const;

	// Assignment
	BString&				operator=(const BString& other);
	BString&				operator=(BString&& other) noexcept;
	BString&				operator=(const char* string);
	BString&				operator=(char c);
	BString&				SetTo(const char* string);
	BString&				SetTo(const char* string, int32 maxLength);
	BString&				SetTo(const BString& string);
	BString&				SetTo(const BString& string, int32 maxLength);
	BString&				SetTo(char c, int32 count);
	//! Takes over the text of `from`, leaving it empty.
	BString&				Adopt(BString& from);
	BString&				SetToFormat(const char* format, ...)
								__attribute__((format(printf, 2, 3)));

	// Substring copying
	BString&				CopyInto(BString& into, int32 fromOffset,
								int32 length) const;
	void					CopyInto(char* into, int32 fromOffset,
								int32 length) const;
	//! Moves `length` bytes from `fromOffset` into `into`, removing them here.
	BString&				MoveInto(BString& into, int32 fromOffset,
								int32 length);

	// Appending
	BString&				operator+=(const BString& string);
	BString&				operator+=(const char* string);
	BString&				operator+=(char c);
	BString&				Append(const BString& string);
	BString&				Append(const char* string);
	BString&				Append(const BString& string, int32 length);
	BString&				Append(const char* string, int32 length);
	BString&				Append(char c, int32 count);

	// Prepending
	BString&				Prepend(const char* string);
	BString&				Prepend(const BString& string);
	BString&				Prepend(const char* string, int32 length);
	BString&				Prepend(const BString& string, int32 length);
	BString&				Prepend(char c, int32 count);

	// Inserting; a position past the end appends
	BString&				Insert(const char* string, int32 position);
	BString&				Insert(const char* string, int32 length,
								int32 position);
	BString&				Insert(const char* string, int32 fromOffset,
								int32 length, int32 position);
	BString&				Insert(const BString& string, int32 position);
	BString&				Insert(const BString& string, int32 length,
								int32 position);
	BString&				Insert(char c, int32 count, int32 position);

	// Removing
	BString&				Truncate(int32 newLength, bool lazy = true);
	BString&				Remove(int32 from, int32 length);
	BString&				RemoveFirst(const BString& string);
	BString&				RemoveLast(const BString& string);
	BString&				RemoveAll(const BString& string);
	BString&				RemoveFirst(const char* string);
	BString&				RemoveLast(const char* string);
	BString&				RemoveAll(const char* string);
	//! Removes every byte that occurs in `setOfChars`.
	BString&				RemoveSet(const char* setOfChars);
	//! Removes leading and trailing blanks, tabs and line breaks.
	BString&				Trim();
	BString&				MakeEmpty();

	// Comparing (byte order, like strcmp)
	bool					operator<(const BString& string) const;
	bool					operator<=(const BString& string) const;
	bool					operator==(const BString& string) const;
	bool					operator>=(const BString& string) const;
	bool					operator>(const BString& string) const;
	bool					operator!=(const BString& string) const;

	bool					operator<(const char* string) const;
	bool					operator<=(const char* string) const;
	bool					operator==(const char* string) const;
	bool					operator>=(const char* string) const;
	bool					operator>(const char* string) const;
	bool					operator!=(const char* string) const;

	int						Compare(const BString& string) const;
	int						Compare(const char* string) const;
	int						Compare(const BString& string, int32 length) const;
	int						Compare(const char* string, int32 length) const;
	int						ICompare(const BString& string) const;
	int						ICompare(const char* string) const;
	int						ICompare(const BString& string, int32 length) const;
	int						ICompare(const char* string, int32 length) const;

	bool					StartsWith(const char* prefix) const;
	bool					EndsWith(const char* suffix) const;
	bool					IStartsWith(const char* prefix) const;
	bool					IEndsWith(const char* suffix) const;

	// Searching. FindLast's offset is the position before which the match
	// must start.
	int32					FindFirst(const BString& string) const;
	int32					FindFirst(const char* string) const;
	int32					FindFirst(const BString& string,
								int32 fromOffset) const;
	int32					FindFirst(const char* string,
								int32 fromOffset) const;
	int32					FindFirst(char c) const;
	int32					FindFirst(char c, int32 fromOffset) const;

	int32					FindLast(const BString& string) const;
	int32					FindLast(const char* string) const;
	int32					FindLast(const BString& string,
								int32 beforeOffset) const;
	int32					FindLast(const char* string,
								int32 beforeOffset) const;
	int32					FindLast(char c) const;
	int32					FindLast(char c, int32 beforeOffset) const;

	int32					IFindFirst(const BString& string) const;
	int32					IFindFirst(const char* string) const;
	int32					IFindFirst(const BString& string,
								int32 fromOffset) const;
	int32					IFindFirst(const char* string,
								int32 fromOffset) const;

	int32					IFindLast(const BString& string) const;
	int32					IFindLast(const char* string) const;
	int32					IFindLast(const BString& string,
								int32 beforeOffset) const;
	int32					IFindLast(const char* string,
								int32 beforeOffset) const;

	// Replacing
	BString&				ReplaceFirst(char replaceThis, char withThis);
	BString&				ReplaceLast(char replaceThis, char withThis);
	BString&				ReplaceAll(char replaceThis, char withThis,
								int32 fromOffset = 0);
	BString&				Replace(char replaceThis, char withThis,
								int32 maxReplaceCount, int32 fromOffset = 0);
	BString&				ReplaceFirst(const char* replaceThis,
								const char* withThis);
	BString&				ReplaceLast(const char* replaceThis,
								const char* withThis);
	BString&				ReplaceAll(const char* replaceThis,
								const char* withThis, int32 fromOffset = 0);
	BString&				Replace(const char* replaceThis,
								const char* withThis, int32 maxReplaceCount,
								int32 fromOffset = 0);

	BString&				IReplaceFirst(char replaceThis, char withThis);
	BString&				IReplaceLast(char replaceThis, char withThis);
	BString&				IReplaceAll(char replaceThis, char withThis,
								int32 fromOffset = 0);
	BString&				IReplace(char replaceThis, char withThis,
								int32 maxReplaceCount, int32 fromOffset = 0);
	BString&				IReplaceFirst(const char* replaceThis,
								const char* withThis);
	BString&				IReplaceLast(const char* replaceThis,
								const char* withThis);
	BString&				IReplaceAll(const char* replaceThis,
								const char* withThis, int32 fromOffset = 0);
	BString&				IReplace(const char* replaceThis,
								const char* withThis, int32 maxReplaceCount,
								int32 fromOffset = 0);

	//! Replaces every byte found in `setOfChars` by `with`.
	BString&				ReplaceSet(const char* setOfChars, char with);
	BString&				ReplaceSet(const char* setOfChars,
								const char* with);

	// Characters
	char					operator[](int32 index) const;
	//! The byte at `index`, or 0 when the index is outside the string.
	char					ByteAt(int32 index) const;

	// Direct buffer access: LockBuffer gives room for `maxLength` bytes plus
	// a terminating null; UnlockBuffer(-1) takes the length from the null.
	char*					LockBuffer(int32 maxLength);
	BString&				UnlockBuffer(int32 length = -1);

	// Case (ASCII letters)
	BString&				ToLower();
	BString&				ToUpper();
	BString&				Capitalize();
	BString&				CapitalizeEachWord();

	// Escaping
	BString&				CharacterEscape(const char* original,
								const char* setOfCharsToEscape,
								char escapeWith);
	BString&				CharacterEscape(const char* setOfCharsToEscape,
								char escapeWith);
	BString&				CharacterDeescape(const char* original,
								char escapeChar);
	BString&				CharacterDeescape(char escapeChar);

	// Streaming; floats are written with two decimals ("1.50").
	BString&				operator<<(const char* string);
	BString&				operator<<(const BString& string);
	BString&				operator<<(char c);
	BString&				operator<<(bool value);
	BString&				operator<<(int value);
	BString&				operator<<(unsigned int value);
	BString&				operator<<(long value);
	BString&				operator<<(unsigned long value);
	BString&				operator<<(long long value);
	BString&				operator<<(unsigned long long value);
	BString&				operator<<(float value);
	BString&				operator<<(double value);

	// Whole files
	/*! Replaces the text by the whole content of the file at `path`, byte
		for byte. On failure the string is left unchanged. */
	status_t				LoadFromFile(const char* path);
	/*! Writes the text to `path`, replacing the file atomically: the old
		file stays whole until the new one is complete. */
	status_t				SaveToFile(const char* path) const;

	//! The standard string underneath, for code that talks to the C++ library.
	const std::string&		StdString() const { return fString; }

private:
	int32					_Find(const char* string, int32 length,
								int32 fromOffset, bool ignoreCase) const;
	int32					_FindLast(const char* string, int32 length,
								int32 beforeOffset, bool ignoreCase) const;
	BString&				_Replace(const char* replaceThis,
								const char* withThis, int32 maxReplaceCount,
								int32 fromOffset, bool ignoreCase);
	BString&				_ReplaceChar(char replaceThis, char withThis,
								int32 maxReplaceCount, int32 fromOffset,
								bool ignoreCase);
	BString&				_ReplaceLast(const char* replaceThis,
								const char* withThis, bool ignoreCase);

	std::string				fString;
};

// Comparison functions for sorting lists of strings
int Compare(const BString& a, const BString& b);
int ICompare(const BString& a, const BString& b);
int Compare(const BString* a, const BString* b);
int ICompare(const BString* a, const BString* b);

bool operator<(const char* a, const BString& b);
bool operator<=(const char* a, const BString& b);
bool operator==(const char* a, const BString& b);
bool operator>(const char* a, const BString& b);
bool operator>=(const char* a, const BString& b);
bool operator!=(const char* a, const BString& b);

#endif // _B_STRING_H
