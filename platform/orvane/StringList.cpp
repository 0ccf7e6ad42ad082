/*
 * Adds string operations to a bounds-checked array of BString: SplitString() and AddStrings()
 * append through AddItem(), and Join() reads through ElementAt().
 */
#include <orvane/StringList.h>

#include <string.h>

namespace Orv {
namespace Support {


BStringList::BStringList(const BStringList& other)
	:
	BSafeArray<BString>(other)
{
}


BStringList&
BStringList::operator=(const BStringList& other)
{
	BSafeArray<BString>::operator=(other);
	return *this;
}


BString
BStringList::StringAt(uint32 index) const
{
	return ItemAt(index);
}


status_t
BStringList::SplitString(const BString& text, const char* delimiter)
{
	if (text.IsEmpty())
		return B_OK;
	if (delimiter == nullptr || delimiter[0] == '\0')
		return AddItem(text);

	const int32 delimiterLength = (int32)strlen(delimiter);
	int32 start = 0;
	// Tracing "a,,b," with ",": the pieces "a", "" and "b" are added, then start reaches the
	// length at 5 and the loop ends with no trailing empty piece.
	while (start < text.Length()) {
		int32 found = text.FindFirst(delimiter, start);
		int32 end = found >= 0 ? found : text.Length();
		BString piece;
		text.CopyInto(piece, start, end - start);
		status_t status = AddItem(piece);
		if (status != B_OK)
			return status;
		if (found < 0)
			break;
		start = found + delimiterLength;
	}
	return B_OK;
}


BString
BStringList::Join(const char* separator) const
{
	BString joined;
	for (uint32 i = 0; i < CountItems(); i++) {
		if (i > 0 && separator != nullptr)
			joined << separator;
		joined << ElementAt(i);
	}
	return joined;
}


status_t
BStringList::AddStrings(const BStringList& other)
{
	// Appending a list to itself goes through a copy, because the loop reads other.CountItems() on
	// every pass and that count would grow with each append.
	if (&other == this) {
		BStringList copy(other);
		return AddStrings(copy);
	}
	status_t status = Reserve(CountItems() + other.CountItems());
	for (uint32 i = 0; status == B_OK && i < other.CountItems(); i++)
		status = AddItem(other.ElementAt(i));
	return status;
}

} // namespace Support
} // namespace Orv
