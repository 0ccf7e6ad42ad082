/*
 * BParamable: a text with numbered parameters "%1", "%2", ... that are
 * filled one by one with operator<<.
 *
 * Each << fills the lowest-numbered parameter still open, at every place it
 * occurs; when no parameter is left, the operand is appended. A filled-in
 * value is never searched for parameters again, so a value that itself
 * contains "%2" stays as it is. A "%" not followed by a digit is plain text.
 *
 * The object is a BString holding the text as filled so far, and converts
 * to `const char*` for calls that take one.
 */
#ifndef _ORV_PARAMABLE_H
#define _ORV_PARAMABLE_H

#include <support/String.h>

#include <vector>

namespace Orv {
namespace Locale {

class BParamable : public BString {
public:
	//! A text whose parameters are still open.
	explicit				BParamable(const char* text);

	// Numbers are written in decimal; floating-point numbers with two
	// decimals, as BString writes them ("2.50").
	BParamable&				operator<<(const char* value);
	BParamable&				operator<<(const BString& value);
	BParamable&				operator<<(char value);
	BParamable&				operator<<(int value);
	BParamable&				operator<<(unsigned int value);
	BParamable&				operator<<(long value);
	BParamable&				operator<<(unsigned long value);
	BParamable&				operator<<(long long value);
	BParamable&				operator<<(unsigned long long value);
	BParamable&				operator<<(float value);
	BParamable&				operator<<(double value);

	//! The text as filled so far.
							operator const char*() const { return String(); }

	//! The number of different parameters still open ("%1 %2 %1": 2).
	int32					CountOpenParameters() const;

private:
	struct Piece {
		// 0 for plain text, else the parameter's number.
		int32				number;
		BString				text;
	};

	void					_Fill(const BString& value);
	void					_Render();

	std::vector<Piece>		fPieces;
};

} // namespace Locale
} // namespace Orv

#endif // _ORV_PARAMABLE_H
