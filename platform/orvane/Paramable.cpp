/*
 * Splits the text once into plain pieces and numbered "%N" pieces, and keeps the BString base
 * equal to their concatenation. Each << turns every piece of the lowest open number into plain
 * text holding the value, then renders again, so filled values are never parsed. Example: "%1 of
 * %2" << 3 << 5 gives "3 of %2", then "3 of 5".
 */
#include <orvane/Paramable.h>

#include <ctype.h>

#include <algorithm>

namespace Orv {
namespace Locale {

namespace {

// Parameter numbers above this are read as text ("%99999999999").
const int32 kHighestParameter = 100000;

} // namespace


BParamable::BParamable(const char* text)
{
	BString plain;
	const char* current = text != nullptr ? text : "";
	while (*current != '\0') {
		if (current[0] == '%' && isdigit((unsigned char)current[1])) {
			const char* digits = current + 1;
			int32 number = 0;
			const char* end = digits;
			// Reading stops once the number passes kHighestParameter, so it never gets past
			// 1000009 and cannot overflow int32.
			while (isdigit((unsigned char)*end) && number <= kHighestParameter) {
				number = number * 10 + (*end - '0');
				end++;
			}
			// A "%0", or digits left over past the limit, fails here; the '%' then becomes plain
			// text and the digits follow as ordinary characters. "%01" is parameter 1.
			if (number > 0 && number <= kHighestParameter
				&& !isdigit((unsigned char)*end)) {
				if (!plain.IsEmpty()) {
					fPieces.push_back(Piece{0, plain});
					plain.MakeEmpty();
				}
				fPieces.push_back(Piece{number, BString(current, end - current)});
				current = end;
				continue;
			}
		}
		plain += *current;
		current++;
	}
	if (!plain.IsEmpty())
		fPieces.push_back(Piece{0, plain});
	_Render();
}


int32
BParamable::CountOpenParameters() const
{
	std::vector<int32> numbers;
	for (const Piece& piece : fPieces) {
		if (piece.number > 0
			&& std::find(numbers.begin(), numbers.end(), piece.number)
				== numbers.end())
			numbers.push_back(piece.number);
	}
	return (int32)numbers.size();
}


void
BParamable::_Fill(const BString& value)
{
	int32 lowest = 0;
	for (const Piece& piece : fPieces) {
		if (piece.number > 0 && (lowest == 0 || piece.number < lowest))
			lowest = piece.number;
	}
	// With nothing open, the value becomes a trailing plain piece and is appended directly, giving
	// the same text _Render would build.
	if (lowest == 0) {
		fPieces.push_back(Piece{0, value});
		Append(value);
		return;
	}
	for (Piece& piece : fPieces) {
		if (piece.number == lowest) {
			piece.number = 0;
			piece.text = value;
		}
	}
	_Render();
}


void
BParamable::_Render()
{
	BString text;
	for (const Piece& piece : fPieces)
		text << piece.text;
	BString::operator=(std::move(text));
}


BParamable& BParamable::operator<<(const char* value)
	{ _Fill(BString(value)); return *this; }
BParamable& BParamable::operator<<(const BString& value)
	{ _Fill(value); return *this; }
BParamable& BParamable::operator<<(char value)
	{ _Fill(BString(&value, 1)); return *this; }


#define ORV_PARAMABLE_NUMBER(type) \
	BParamable& BParamable::operator<<(type value) \
	{ \
		BString text; \
		text << value; \
		_Fill(text); \
		return *this; \
	}

ORV_PARAMABLE_NUMBER(int)
ORV_PARAMABLE_NUMBER(unsigned int)
ORV_PARAMABLE_NUMBER(long)
ORV_PARAMABLE_NUMBER(unsigned long)
ORV_PARAMABLE_NUMBER(long long)
ORV_PARAMABLE_NUMBER(unsigned long long)
ORV_PARAMABLE_NUMBER(float)
ORV_PARAMABLE_NUMBER(double)

#undef ORV_PARAMABLE_NUMBER

} // namespace Locale
} // namespace Orv
