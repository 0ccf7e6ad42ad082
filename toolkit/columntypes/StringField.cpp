/*
 * Holds a cell's full text together with the shortened copy and the width that BStringColumn last
 * fitted it to.
 */
#include "StringField.h"

namespace Orv {
namespace Experimental {
namespace Interface {

// A new field starts with the full text as its clipped text and a width of 0, meaning not yet
// fitted.
BStringField::BStringField(const char* text)
	:
	fWidth(0),
	fString(text),
	fClippedString(text)
{
}


void
BStringField::SetString(const char* text)
{
	fString.SetTo(text);
	// Forgetting the old clipped text and width makes the column fit the new text on its next
	// draw.
	fClippedString.SetTo("");
	fWidth = 0;
}


const char*
BStringField::String() const
{
	return fString.String();
}


void
BStringField::SetWidth(float width)
{
	fWidth = width;
}


float
BStringField::Width() const
{
	return fWidth;
}


void
BStringField::SetClippedString(const char* text)
{
	fClippedString.SetTo(text);
}


const char*
BStringField::ClippedString() const
{
	return fClippedString.String();
}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
