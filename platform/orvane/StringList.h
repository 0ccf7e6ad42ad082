/*
 * BStringList: the platform's list of strings, a bounds-checked array of
 * BString with splitting and joining.
 */
#ifndef _ORV_STRING_LIST_H
#define _ORV_STRING_LIST_H

#include <orvane/SafeArray.h>
#include <support/String.h>

namespace Orv {
namespace Support {

class BStringList
	: public Orv::Experimental::Support::BSafeArray<BString> {
public:
							BStringList() {}
							BStringList(const BStringList& other);
	BStringList&			operator=(const BStringList& other);

	//! The string at `index` (checked like ItemAt()).
	BString					StringAt(uint32 index) const;

	/*! Appends the pieces of `text` between occurrences of `delimiter`.
		Empty pieces between two delimiters, and before a leading one, are
		kept; a trailing delimiter adds no empty piece, so "a,b," gives "a"
		and "b" and "" gives nothing. A null or empty delimiter appends the
		whole text as one piece (when it is not empty). B_NO_MEMORY when a
		piece could not be added; the pieces before it stay. */
	status_t				SplitString(const BString& text,
								const char* delimiter);

	/*! The strings joined with `separator` between them ("" for an empty
		list). Splitting the result with the same separator gives the list
		back as long as no string contains the separator and the last one is
		not empty. */
	BString					Join(const char* separator) const;

	//! Appends every string of `other`.
	status_t				AddStrings(const BStringList& other);
};

} // namespace Support
} // namespace Orv

#endif // _ORV_STRING_LIST_H
