/*
 * BString keeps its text in a std::string, with lengths and offsets as int32 byte counts, so
 * embedded NUL bytes are kept. The helpers in the anonymous namespace treat a null C string as
 * empty and bound lengths with memchr, and most methods clamp bad offsets or do nothing instead of
 * failing. Searching goes through _Find() and _FindLast(), which the replace and remove methods
 * build on; ordering goes through CompareBytes(). Files are read whole with POSIX calls and
 * written through save_file_atomically().
 */
#include <support/String.h>

#include <support/AtomicFile.h>

#include <ctype.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int32
SafeLength(const char* string)
{
	// A null string counts as length 0, which lets callers pass null through every length-taking
	// path.
	return string != nullptr ? (int32)strlen(string) : 0;
}

int32
BoundedLength(const char* string, int32 maxLength)
{
	if (string == nullptr || maxLength <= 0)
		return 0;
	// Finds the terminator within the first maxLength bytes: "abc" with 10 gives 3, "abcdef" with
	// 4 gives 4.
	const void* end = memchr(string, 0, maxLength);
	return end != nullptr ? (int32)((const char*)end - string) : maxLength;
}

// Bytes are cast to unsigned char because tolower() accepts only those values and EOF.
bool
BytesEqual(const char* a, const char* b, int32 length, bool ignoreCase)
{
	if (!ignoreCase)
		return memcmp(a, b, length) == 0;
	for (int32 i = 0; i < length; i++) {
		if (tolower((unsigned char)a[i]) != tolower((unsigned char)b[i]))
			return false;
	}
	return true;
}

int
CompareBytes(const char* a, int32 aLength, const char* b, int32 bLength,
	bool ignoreCase)
{
	// The first differing byte decides, compared unsigned so 0xE9 sorts after 'z'; with an equal
	// common part the shorter string is smaller: "ab" against "abc" gives -1.
	int32 common = aLength < bLength ? aLength : bLength;
	for (int32 i = 0; i < common; i++) {
		int ca = (unsigned char)a[i];
		int cb = (unsigned char)b[i];
		if (ignoreCase) {
			ca = tolower(ca);
			cb = tolower(cb);
		}
		if (ca != cb)
			return ca - cb;
	}
	return aLength == bLength ? 0 : (aLength < bLength ? -1 : 1);
}

} // namespace


BString::BString() = default;


BString::BString(const char* string)
	:
	fString(string != nullptr ? string : "")
{
}


BString::BString(const char* string, int32 maxLength)
	:
	fString(string != nullptr ? string : "", BoundedLength(string, maxLength))
{
}


BString::BString(const BString& other) = default;


BString::BString(BString&& other) noexcept
	:
	fString(std::move(other.fString))
{
	// A moved-from std::string has no guaranteed content, so the source is cleared to leave it
	// empty.
	other.fString.clear();
}


BString::~BString() = default;


int32
BString::CountChars() const
{
	int32 count = 0;
	for (unsigned char c : fString) {
		// UTF-8 continuation bytes (10xxxxxx) are skipped, so "é" in two bytes counts as 1; each
		// other byte, valid lead or not, counts once.
		if ((c & 0xc0) != 0x80)
			count++;
	}
	return count;
}


uint32
BString::HashValue() const
{
	// FNV-1a
	uint32 hash = 2166136261u;
	for (unsigned char c : fString) {
		hash ^= c;
		hash *= 16777619u;
	}
	return hash;
}


BString&
BString::operator=(const BString& other) = default;


BString&
BString::operator=(BString&& other) noexcept
{
	// Guards self-move, which would otherwise clear the string it just kept.
	if (this != &other) {
		fString = std::move(other.fString);
		other.fString.clear();
	}
	return *this;
}


BString&
BString::operator=(const char* string)
{
	return SetTo(string);
}


BString&
BString::operator=(char c)
{
	// Assigning '\0' gives a string of length 1 holding a NUL byte, not an empty string.
	fString.assign(1, c);
	return *this;
}


BString&
BString::SetTo(const char* string)
{
	// Passing this string's own String() leaves it as it is without copying.
	if (string == nullptr)
		fString.clear();
	else if (string != fString.c_str())
		fString.assign(string);
	return *this;
}


BString&
BString::SetTo(const char* string, int32 maxLength)
{
	// The piece is built in a separate string before the swap, so `string` may point into this
	// string's own buffer.
	std::string copy(string != nullptr ? string : "",
		BoundedLength(string, maxLength));
	fString.swap(copy);
	return *this;
}


BString&
BString::SetTo(const BString& string)
{
	if (&string != this)
		fString = string.fString;
	return *this;
}


BString&
BString::SetTo(const BString& string, int32 maxLength)
{
	// The copy is made before fString changes, so `string` may be this string; a negative
	// maxLength gives an empty result and one past the end is cut to the length.
	std::string copy(string.fString, 0,
		maxLength < 0 ? 0 : (size_t)maxLength);
	fString.swap(copy);
	return *this;
}


BString&
BString::SetTo(char c, int32 count)
{
	// A count of 0 or less empties the string.
	fString.assign(count > 0 ? count : 0, c);
	return *this;
}


BString&
BString::Adopt(BString& from)
{
	if (&from != this) {
		// After the swap `from` holds this string's old text, which the clear discards, so `from`
		// ends empty.
		fString.swap(from.fString);
		from.fString.clear();
	}
	return *this;
}


BString&
BString::SetToFormat(const char* format, ...)
{
	va_list args;
	va_start(args, format);
	va_list copy;
	va_copy(copy, args);
	// vsnprintf() consumes its va_list, so the measuring call gets a copy; a negative result (an
	// encoding error) empties the string.
	int length = vsnprintf(nullptr, 0, format, copy);
	va_end(copy);
	if (length < 0) {
		va_end(args);
		fString.clear();
		return *this;
	}
	std::string text(length, '\0');
	// length + 1 lets vsnprintf() write its terminator into the slot std::string keeps past the
	// end.
	vsnprintf(&text[0], length + 1, format, args);
	va_end(args);
	fString.swap(text);
	return *this;
}


BString&
BString::CopyInto(BString& into, int32 fromOffset, int32 length) const
{
	// Copying from this string into itself works on a copy, so the source bytes are read before
	// they are replaced.
	if (&into == this) {
		BString copy(*this);
		return copy.CopyInto(into, fromOffset, length);
	}
	// An offset equal to Length() is allowed and gives an empty result; a length past the end is
	// cut by assign().
	if (fromOffset < 0 || fromOffset > Length() || length < 0) {
		into.fString.clear();
		return into;
	}
	into.fString.assign(fString, fromOffset, length);
	return into;
}


void
BString::CopyInto(char* into, int32 fromOffset, int32 length) const
{
	// No terminator is written; the caller's buffer must hold `length` bytes and be terminated by
	// the caller.
	if (into == nullptr || fromOffset < 0 || fromOffset > Length()
		|| length <= 0)
		return;
	// Clamps to the bytes left: "hello" from 3 with length 10 copies "lo".
	if (length > Length() - fromOffset)
		length = Length() - fromOffset;
	memcpy(into, fString.data() + fromOffset, length);
}


BString&
BString::MoveInto(BString& into, int32 fromOffset, int32 length)
{
	// Unlike CopyInto(), bad arguments leave both strings unchanged instead of emptying `into`.
	if (&into == this || fromOffset < 0 || fromOffset > Length()
		|| length < 0)
		return into;
	CopyInto(into, fromOffset, length);
	// The copy must come before the removal, which shifts the bytes being read.
	Remove(fromOffset, length);
	return into;
}


BString&
BString::operator+=(const BString& string)
{
	fString += string.fString;
	return *this;
}


BString&
BString::operator+=(const char* string)
{
	if (string != nullptr)
		fString += string;
	return *this;
}


BString&
BString::operator+=(char c)
{
	fString += c;
	return *this;
}


BString&
BString::Append(const BString& string)
{
	return *this += string;
}


BString&
BString::Append(const char* string)
{
	return *this += string;
}


BString&
BString::Append(const BString& string, int32 length)
{
	// append() cuts a length past the end of `string` to its size.
	if (length > 0)
		fString.append(string.fString, 0, length);
	return *this;
}


BString&
BString::Append(const char* string, int32 length)
{
	// A negative or zero length bounds to 0, so nothing is appended.
	fString.append(string != nullptr ? string : "",
		BoundedLength(string, length));
	return *this;
}


BString&
BString::Append(char c, int32 count)
{
	if (count > 0)
		fString.append(count, c);
	return *this;
}


BString&
BString::Prepend(const char* string)
{
	// Every Prepend() is an Insert() at position 0, so the clamping rules of Insert() apply.
	return Insert(string, 0);
}


BString&
BString::Prepend(const BString& string)
{
	return Insert(string, 0);
}


BString&
BString::Prepend(const char* string, int32 length)
{
	return Insert(string, length, 0);
}


BString&
BString::Prepend(const BString& string, int32 length)
{
	return Insert(string, length, 0);
}


BString&
BString::Prepend(char c, int32 count)
{
	return Insert(c, count, 0);
}


BString&
BString::Insert(const char* string, int32 position)
{
	// A null string has length 0, which the Insert() below ignores.
	return Insert(string, SafeLength(string), position);
}


BString&
BString::Insert(const char* string, int32 length, int32 position)
{
	return Insert(string, 0, length, position);
}


BString&
BString::Insert(const char* string, int32 fromOffset, int32 length,
	int32 position)
{
	if (string == nullptr || fromOffset < 0 || length <= 0)
		return *this;
	// The source need not be terminated after the piece asked for.
	int64 end = (int64)fromOffset + length;
	// The end is summed in int64 so a large fromOffset plus length cannot overflow int32. For
	// "abc" with fromOffset 1 and length 5, available is 3 and length becomes 2, inserting "bc";
	// fromOffset 4 inserts nothing.
	int32 available = BoundedLength(string, end > INT32_MAX
		? INT32_MAX : (int32)end);
	if (fromOffset >= available)
		return *this;
	if (length > available - fromOffset)
		length = available - fromOffset;
	// Out-of-range positions insert at the start or the end instead of failing.
	if (position < 0)
		position = 0;
	if (position > Length())
		position = Length();
	// The piece is copied before the insert, so `string` may point into this string's buffer.
	std::string piece(string + fromOffset, length);
	fString.insert(position, piece);
	return *this;
}


BString&
BString::Insert(const BString& string, int32 position)
{
	return Insert(string, string.Length(), position);
}


BString&
BString::Insert(const BString& string, int32 length, int32 position)
{
	if (length <= 0)
		return *this;
	// Built before inserting so `string` may be this string; the constructor cuts a length past
	// its end.
	std::string piece(string.fString, 0, length);
	if (position < 0)
		position = 0;
	if (position > Length())
		position = Length();
	fString.insert(position, piece);
	return *this;
}


BString&
BString::Insert(char c, int32 count, int32 position)
{
	if (count <= 0)
		return *this;
	if (position < 0)
		position = 0;
	if (position > Length())
		position = Length();
	fString.insert((size_t)position, (size_t)count, c);
	return *this;
}


BString&
BString::Truncate(int32 newLength, bool /*lazy*/)
{
	if (newLength < 0)
		newLength = 0;
	// Truncate() only shortens; a newLength beyond Length() changes nothing, and the lazy flag has
	// no effect.
	if (newLength < Length())
		fString.resize(newLength);
	return *this;
}


BString&
BString::Remove(int32 from, int32 length)
{
	if (from < 0 || length <= 0 || from >= Length())
		return *this;
	// erase() cuts a length past the end: "hello".Remove(3, 100) leaves "hel".
	fString.erase(from, length);
	return *this;
}


BString&
BString::RemoveFirst(const BString& string)
{
	return RemoveFirst(string.String());
}


BString&
BString::RemoveLast(const BString& string)
{
	return RemoveLast(string.String());
}


BString&
BString::RemoveAll(const BString& string)
{
	return RemoveAll(string.String());
}


BString&
BString::RemoveFirst(const char* string)
{
	// The removal is a replacement by "" with a limit of one, from offset 0.
	return Replace(string, "", 1, 0);
}


BString&
BString::RemoveLast(const char* string)
{
	return ReplaceLast(string, "");
}


BString&
BString::RemoveAll(const char* string)
{
	return ReplaceAll(string, "");
}


BString&
BString::RemoveSet(const char* setOfChars)
{
	if (setOfChars == nullptr || setOfChars[0] == '\0')
		return *this;
	std::string kept;
	kept.reserve(fString.size());
	for (char c : fString) {
		// Kept bytes stay in their order; the set is searched with strchr() once per byte.
		if (strchr(setOfChars, c) == nullptr)
			kept += c;
	}
	fString.swap(kept);
	return *this;
}


BString&
BString::Trim()
{
	const char* blanks = " \t\r\n\v\f";
	// A string made only of these blanks becomes empty; "  ab \n" becomes "ab".
	size_t first = fString.find_first_not_of(blanks);
	if (first == std::string::npos) {
		fString.clear();
		return *this;
	}
	size_t last = fString.find_last_not_of(blanks);
	fString = fString.substr(first, last - first + 1);
	return *this;
}


BString&
BString::MakeEmpty()
{
	fString.clear();
	return *this;
}


bool BString::operator<(const BString& s) const { return Compare(s) < 0; }
bool BString::operator<=(const BString& s) const { return Compare(s) <= 0; }
// Comparing the std::strings directly includes any embedded NUL bytes, while the C-string
// operators go through Compare() and stop at the C string's terminator.
bool BString::operator==(const BString& s) const { return fString == s.fString; }
bool BString::operator>=(const BString& s) const { return Compare(s) >= 0; }
bool BString::operator>(const BString& s) const { return Compare(s) > 0; }
bool BString::operator!=(const BString& s) const { return fString != s.fString; }

bool BString::operator<(const char* s) const { return Compare(s) < 0; }
bool BString::operator<=(const char* s) const { return Compare(s) <= 0; }
// A null C string compares as empty, so an empty BString equals nullptr.
bool BString::operator==(const char* s) const { return Compare(s) == 0; }
bool BString::operator>=(const char* s) const { return Compare(s) >= 0; }
bool BString::operator>(const char* s) const { return Compare(s) > 0; }
bool BString::operator!=(const char* s) const { return Compare(s) != 0; }


int
BString::Compare(const BString& string) const
{
	return CompareBytes(fString.data(), Length(), string.fString.data(),
		string.Length(), false);
}


int
BString::Compare(const char* string) const
{
	return CompareBytes(fString.data(), Length(), string != nullptr
		? string : "", SafeLength(string), false);
}


int
BString::Compare(const BString& string, int32 length) const
{
	if (length < 0)
		length = 0;
	// Both sides are cut to `length` first: "abcd" and "abcx" with length 3 compare as 0, and a
	// negative length compares two empty strings.
	int32 a = Length() < length ? Length() : length;
	int32 b = string.Length() < length ? string.Length() : length;
	return CompareBytes(fString.data(), a, string.fString.data(), b, false);
}


int
BString::Compare(const char* string, int32 length) const
{
	if (length < 0)
		length = 0;
	int32 a = Length() < length ? Length() : length;
	// The C string is read only up to its terminator or `length`, whichever comes first.
	int32 b = BoundedLength(string, length);
	return CompareBytes(fString.data(), a, string != nullptr ? string : "", b,
		false);
}


int
BString::ICompare(const BString& string) const
{
	return CompareBytes(fString.data(), Length(), string.fString.data(),
		string.Length(), true);
}


int
BString::ICompare(const char* string) const
{
	return CompareBytes(fString.data(), Length(), string != nullptr
		? string : "", SafeLength(string), true);
}


int
BString::ICompare(const BString& string, int32 length) const
{
	if (length < 0)
		length = 0;
	int32 a = Length() < length ? Length() : length;
	int32 b = string.Length() < length ? string.Length() : length;
	return CompareBytes(fString.data(), a, string.fString.data(), b, true);
}


int
BString::ICompare(const char* string, int32 length) const
{
	if (length < 0)
		length = 0;
	int32 a = Length() < length ? Length() : length;
	int32 b = BoundedLength(string, length);
	return CompareBytes(fString.data(), a, string != nullptr ? string : "", b,
		true);
}


bool
BString::StartsWith(const char* prefix) const
{
	int32 length = SafeLength(prefix);
	// A null or empty prefix has length 0 and always matches.
	return length <= Length()
		&& BytesEqual(fString.data(), prefix, length, false);
}


bool
BString::EndsWith(const char* suffix) const
{
	int32 length = SafeLength(suffix);
	// The suffix is matched against the last bytes: ".txt" on "file.txt" compares from offset 8 -
	// 4 = 4.
	return length <= Length()
		&& BytesEqual(fString.data() + Length() - length, suffix, length,
			false);
}


bool
BString::IStartsWith(const char* prefix) const
{
	int32 length = SafeLength(prefix);
	return length <= Length()
		&& BytesEqual(fString.data(), prefix, length, true);
}


bool
BString::IEndsWith(const char* suffix) const
{
	int32 length = SafeLength(suffix);
	return length <= Length()
		&& BytesEqual(fString.data() + Length() - length, suffix, length,
			true);
}


int32
BString::_Find(const char* string, int32 length, int32 fromOffset,
	bool ignoreCase) const
{
	// An offset equal to Length() is accepted but finds nothing; failure returns B_ERROR, which
	// callers test as a negative value.
	if (string == nullptr || fromOffset < 0 || fromOffset > Length())
		return B_ERROR;
	if (length == 0)
		return B_ERROR;
	// Only starts where the whole pattern fits are tried: "ab" in "abcab" from 1 tries 1 to 3 and
	// finds 3.
	for (int32 i = fromOffset; i + length <= Length(); i++) {
		if (BytesEqual(fString.data() + i, string, length, ignoreCase))
			return i;
	}
	return B_ERROR;
}


int32
BString::_FindLast(const char* string, int32 length, int32 beforeOffset,
	bool ignoreCase) const
{
	// Besides a null or empty pattern, a beforeOffset of 0 or less leaves no room for a match.
	if (string == nullptr || length == 0 || beforeOffset <= 0)
		return B_ERROR;
	// The match starts before beforeOffset.
	int32 start = beforeOffset - 1;
	// The start is pulled back so the pattern fits: "ab" in "abcab" before 5 starts at 3 and
	// matches there; a pattern longer than the string makes the start negative and the loop never
	// runs.
	if (start > Length() - length)
		start = Length() - length;
	for (int32 i = start; i >= 0; i--) {
		if (BytesEqual(fString.data() + i, string, length, ignoreCase))
			return i;
	}
	return B_ERROR;
}


int32 BString::FindFirst(const BString& s) const
	{ return _Find(s.String(), s.Length(), 0, false); }
int32 BString::FindFirst(const char* s) const
	{ return _Find(s, SafeLength(s), 0, false); }
int32 BString::FindFirst(const BString& s, int32 from) const
	{ return _Find(s.String(), s.Length(), from, false); }
int32 BString::FindFirst(const char* s, int32 from) const
	{ return _Find(s, SafeLength(s), from, false); }
// The char is passed as a 1-byte pattern by address, so even '\0' can be searched for.
int32 BString::FindFirst(char c) const
	{ return _Find(&c, 1, 0, false); }
int32 BString::FindFirst(char c, int32 from) const
	{ return _Find(&c, 1, from, false); }

int32 BString::FindLast(const BString& s) const
	{ return _FindLast(s.String(), s.Length(), Length(), false); }
int32 BString::FindLast(const char* s) const
	{ return _FindLast(s, SafeLength(s), Length(), false); }
int32 BString::FindLast(const BString& s, int32 before) const
	{ return _FindLast(s.String(), s.Length(), before, false); }
int32 BString::FindLast(const char* s, int32 before) const
	{ return _FindLast(s, SafeLength(s), before, false); }
int32 BString::FindLast(char c) const
	{ return _FindLast(&c, 1, Length(), false); }
int32 BString::FindLast(char c, int32 before) const
	{ return _FindLast(&c, 1, before, false); }

int32 BString::IFindFirst(const BString& s) const
	{ return _Find(s.String(), s.Length(), 0, true); }
int32 BString::IFindFirst(const char* s) const
	{ return _Find(s, SafeLength(s), 0, true); }
int32 BString::IFindFirst(const BString& s, int32 from) const
	{ return _Find(s.String(), s.Length(), from, true); }
int32 BString::IFindFirst(const char* s, int32 from) const
	{ return _Find(s, SafeLength(s), from, true); }

int32 BString::IFindLast(const BString& s) const
	{ return _FindLast(s.String(), s.Length(), Length(), true); }
int32 BString::IFindLast(const char* s) const
	{ return _FindLast(s, SafeLength(s), Length(), true); }
int32 BString::IFindLast(const BString& s, int32 before) const
	{ return _FindLast(s.String(), s.Length(), before, true); }
int32 BString::IFindLast(const char* s, int32 before) const
	{ return _FindLast(s, SafeLength(s), before, true); }


BString&
BString::_ReplaceChar(char replaceThis, char withThis, int32 maxReplaceCount,
	int32 fromOffset, bool ignoreCase)
{
	if (fromOffset < 0)
		fromOffset = 0;
	int32 replaced = 0;
	// A maxReplaceCount of 0 or less, or a fromOffset at or past the end, replaces nothing.
	for (int32 i = fromOffset; i < Length() && replaced < maxReplaceCount;
			i++) {
		if (BytesEqual(&fString[i], &replaceThis, 1, ignoreCase)) {
			fString[i] = withThis;
			replaced++;
		}
	}
	return *this;
}


BString&
BString::_Replace(const char* replaceThis, const char* withThis,
	int32 maxReplaceCount, int32 fromOffset, bool ignoreCase)
{
	int32 length = SafeLength(replaceThis);
	// An empty pattern would match everywhere, so it replaces nothing.
	if (length == 0 || maxReplaceCount <= 0 || fromOffset < 0
		|| fromOffset >= Length())
		return *this;
	if (withThis == nullptr)
		withThis = "";
	int32 withLength = SafeLength(withThis);

	// The part before fromOffset is copied unchanged into the result.
	std::string result(fString, 0, fromOffset);
	int32 position = fromOffset;
	int32 replaced = 0;
	while (replaced < maxReplaceCount) {
		// Searching continues in the original text after each match, so replacement text is never
		// matched again: ReplaceAll("a", "aa") turns "aa" into "aaaa".
		int32 found = _Find(replaceThis, length, position, ignoreCase);
		if (found < 0)
			break;
		result.append(fString, position, found - position);
		result.append(withThis, withLength);
		position = found + length;
		replaced++;
	}
	// With no match the string is left without rebuilding it.
	if (replaced == 0)
		return *this;
	// The rest of the original after the last match completes the result.
	result.append(fString, position, std::string::npos);
	fString.swap(result);
	return *this;
}


BString&
BString::_ReplaceLast(const char* replaceThis, const char* withThis,
	bool ignoreCase)
{
	int32 length = SafeLength(replaceThis);
	// An empty or null pattern makes _FindLast() fail, so nothing is replaced.
	int32 found = _FindLast(replaceThis, length, Length(), ignoreCase);
	if (found < 0)
		return *this;
	fString.replace(found, length, withThis != nullptr ? withThis : "");
	return *this;
}


BString& BString::ReplaceFirst(char a, char b)
	{ return _ReplaceChar(a, b, 1, 0, false); }
BString&
BString::ReplaceLast(char a, char b)
{
	// Only the last occurrence in the whole string is replaced.
	int32 found = FindLast(a);
	if (found >= 0)
		fString[found] = b;
	return *this;
}
BString& BString::ReplaceAll(char a, char b, int32 from)
	{ return _ReplaceChar(a, b, INT32_MAX, from, false); }
BString& BString::Replace(char a, char b, int32 max, int32 from)
	{ return _ReplaceChar(a, b, max, from, false); }
BString& BString::ReplaceFirst(const char* a, const char* b)
	{ return _Replace(a, b, 1, 0, false); }
BString& BString::ReplaceLast(const char* a, const char* b)
	{ return _ReplaceLast(a, b, false); }
BString& BString::ReplaceAll(const char* a, const char* b, int32 from)
	{ return _Replace(a, b, INT32_MAX, from, false); }
BString& BString::Replace(const char* a, const char* b, int32 max, int32 from)
	{ return _Replace(a, b, max, from, false); }

BString& BString::IReplaceFirst(char a, char b)
	{ return _ReplaceChar(a, b, 1, 0, true); }
BString&
BString::IReplaceLast(char a, char b)
{
	// The scan runs from the end and stops at the first case-insensitive match.
	for (int32 i = Length() - 1; i >= 0; i--) {
		if (BytesEqual(&fString[i], &a, 1, true)) {
			fString[i] = b;
			break;
		}
	}
	return *this;
}
BString& BString::IReplaceAll(char a, char b, int32 from)
	{ return _ReplaceChar(a, b, INT32_MAX, from, true); }
BString& BString::IReplace(char a, char b, int32 max, int32 from)
	{ return _ReplaceChar(a, b, max, from, true); }
BString& BString::IReplaceFirst(const char* a, const char* b)
	{ return _Replace(a, b, 1, 0, true); }
BString& BString::IReplaceLast(const char* a, const char* b)
	{ return _ReplaceLast(a, b, true); }
BString& BString::IReplaceAll(const char* a, const char* b, int32 from)
	{ return _Replace(a, b, INT32_MAX, from, true); }
BString& BString::IReplace(const char* a, const char* b, int32 max,
		int32 from)
	{ return _Replace(a, b, max, from, true); }


BString&
BString::ReplaceSet(const char* setOfChars, char with)
{
	if (setOfChars == nullptr)
		return *this;
	for (char& c : fString) {
		// The '\0' test keeps an embedded NUL byte from matching the set's own terminator through
		// strchr().
		if (c != '\0' && strchr(setOfChars, c) != nullptr)
			c = with;
	}
	return *this;
}


BString&
BString::ReplaceSet(const char* setOfChars, const char* with)
{
	if (setOfChars == nullptr)
		return *this;
	std::string result;
	for (char c : fString) {
		// Each matching byte becomes the whole replacement: "a-b" with set "-" and "--" gives
		// "a--b"; a null `with` removes the byte.
		if (c != '\0' && strchr(setOfChars, c) != nullptr)
			result += with != nullptr ? with : "";
		else
			result += c;
	}
	fString.swap(result);
	return *this;
}


char
BString::operator[](int32 index) const
{
	return ByteAt(index);
}


char
BString::ByteAt(int32 index) const
{
	// An index outside the string gives 0, so operator[] never reads past the text.
	if (index < 0 || index >= Length())
		return 0;
	return fString[index];
}


char*
BString::LockBuffer(int32 maxLength)
{
	// The buffer only grows, padded with NUL bytes, so at least maxLength bytes are writable;
	// UnlockBuffer() must follow to set the final length.
	if (maxLength > Length())
		fString.resize(maxLength, '\0');
	return &fString[0];
}


BString&
BString::UnlockBuffer(int32 length)
{
	// A negative length takes the text up to the first NUL: after LockBuffer(16) and writing "abc"
	// with a terminator, UnlockBuffer(-1) leaves length 3.
	if (length < 0)
		length = (int32)strnlen(fString.c_str(), fString.size());
	// UnlockBuffer() only shortens; a length beyond the buffer changes nothing.
	if (length < Length())
		fString.resize(length);
	return *this;
}


BString&
BString::ToLower()
{
	for (char& c : fString)
		c = (char)tolower((unsigned char)c);
	return *this;
}


BString&
BString::ToUpper()
{
	for (char& c : fString)
		c = (char)toupper((unsigned char)c);
	return *this;
}


BString&
BString::Capitalize()
{
	// Lowercases everything, then raises only the first byte: "hELLO world" becomes "Hello world".
	ToLower();
	if (!fString.empty())
		fString[0] = (char)toupper((unsigned char)fString[0]);
	return *this;
}


BString&
BString::CapitalizeEachWord()
{
	// A word is a run of letters and any other byte starts a new one, so "o'neil 2nd" becomes
	// "O'Neil 2Nd".
	bool startOfWord = true;
	for (char& c : fString) {
		if (isalpha((unsigned char)c)) {
			c = (char)(startOfWord ? toupper((unsigned char)c)
				: tolower((unsigned char)c));
			startOfWord = false;
		} else
			startOfWord = true;
	}
	return *this;
}


BString&
BString::CharacterEscape(const char* original, const char* setOfCharsToEscape,
	char escapeWith)
{
	SetTo(original);
	return CharacterEscape(setOfCharsToEscape, escapeWith);
}


BString&
BString::CharacterEscape(const char* setOfCharsToEscape, char escapeWith)
{
	if (setOfCharsToEscape == nullptr)
		return *this;
	std::string result;
	result.reserve(fString.size());
	for (char c : fString) {
		// The escape byte goes before each byte in the set and is itself escaped only when it is
		// in the set: "a.b" with set "." and '\\' becomes "a\\.b".
		if (c != '\0' && strchr(setOfCharsToEscape, c) != nullptr)
			result += escapeWith;
		result += c;
	}
	fString.swap(result);
	return *this;
}


BString&
BString::CharacterDeescape(const char* original, char escapeChar)
{
	SetTo(original);
	return CharacterDeescape(escapeChar);
}


BString&
BString::CharacterDeescape(char escapeChar)
{
	std::string result;
	result.reserve(fString.size());
	for (size_t i = 0; i < fString.size(); i++) {
		// An escape byte is dropped and the byte after it kept as is, so a doubled escape leaves
		// one; an escape byte at the very end is kept.
		if (fString[i] == escapeChar && i + 1 < fString.size())
			i++;
		result += fString[i];
	}
	fString.swap(result);
	return *this;
}


BString& BString::operator<<(const char* s) { return *this += s; }
BString& BString::operator<<(const BString& s) { return *this += s; }
BString& BString::operator<<(char c) { return *this += c; }
// Booleans are written as the words "true" and "false".
BString& BString::operator<<(bool v) { return *this += v ? "true" : "false"; }
BString& BString::operator<<(int v) { fString += std::to_string(v); return *this; }
BString& BString::operator<<(unsigned int v) { fString += std::to_string(v); return *this; }
BString& BString::operator<<(long v) { fString += std::to_string(v); return *this; }
BString& BString::operator<<(unsigned long v) { fString += std::to_string(v); return *this; }
BString& BString::operator<<(long long v) { fString += std::to_string(v); return *this; }
BString& BString::operator<<(unsigned long long v) { fString += std::to_string(v); return *this; }


BString&
BString::operator<<(float value)
{
	return *this << (double)value;
}


BString&
BString::operator<<(double value)
{
	char buffer[64];
	// Two decimals always: 3.14159 is written as "3.14", and floats take the same path through
	// double.
	snprintf(buffer, sizeof(buffer), "%.2f", value);
	fString += buffer;
	return *this;
}


status_t
BString::LoadFromFile(const char* path)
{
	if (path == nullptr)
		return B_BAD_VALUE;
	int fd = open(path, O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return status_from_last_errno();

	struct stat info;
	if (fstat(fd, &info) != 0) {
		status_t status = status_from_last_errno();
		close(fd);
		return status;
	}
	if (S_ISDIR(info.st_mode)) {
		close(fd);
		return B_IS_A_DIRECTORY;
	}

	std::string content;
	// The size is only a hint for reserving; reading goes on until read() reports end of file, so
	// a file whose size is 0 or changes is still read whole.
	if (info.st_size > 0)
		content.reserve(info.st_size);
	char buffer[65536];
	while (true) {
		ssize_t bytes = read(fd, buffer, sizeof(buffer));
		if (bytes < 0) {
			// A read interrupted by a signal is simply retried.
			if (errno == EINTR)
				continue;
			status_t status = status_from_last_errno();
			close(fd);
			return status;
		}
		if (bytes == 0)
			break;
		content.append(buffer, bytes);
	}
	close(fd);
	// The string is replaced only after a full read; on any error it keeps its old text.
	fString.swap(content);
	return B_OK;
}


status_t
BString::SaveToFile(const char* path) const
{
	// The exact byte count is passed, so embedded NUL bytes are saved too.
	return save_file_atomically(path, fString.data(), fString.size());
}


int Compare(const BString& a, const BString& b) { return a.Compare(b); }
int ICompare(const BString& a, const BString& b) { return a.ICompare(b); }
int Compare(const BString* a, const BString* b) { return a->Compare(*b); }
int ICompare(const BString* a, const BString* b) { return a->ICompare(*b); }

// The operands are swapped, so each test flips: "a" < b holds when b.Compare("a") is greater than
// 0.
bool operator<(const char* a, const BString& b) { return b.Compare(a) > 0; }
bool operator<=(const char* a, const BString& b) { return b.Compare(a) >= 0; }
bool operator==(const char* a, const BString& b) { return b.Compare(a) == 0; }
bool operator>(const char* a, const BString& b) { return b.Compare(a) < 0; }
bool operator>=(const char* a, const BString& b) { return b.Compare(a) <= 0; }
bool operator!=(const char* a, const BString& b) { return b.Compare(a) != 0; }
