/*
 * How the ready-made columns order two fields: by the sign of the
 * comparison of their values (never by a difference, which overflows),
 * and, when a field is not of the column's own type, with the fields the
 * column understands first and the others all equal among themselves,
 * so that a list holding stray fields still sorts consistently.
 */
#ifndef _TOOLKIT_FIELD_ORDER_H
#define _TOOLKIT_FIELD_ORDER_H

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

//! -1, 0 or 1 as `a` is less than, equal to or greater than `b`.
template<typename Value>
inline int
compare_values(const Value& a, const Value& b)
{
	if (a < b)
		return -1;
	if (b < a)
		return 1;
	return 0;
}


/*! The order of two fields of which at most one is of the column's type
	(`isOwn1`, `isOwn2`): the column's own first, unlike ones equal. */
inline int
compare_field_kinds(bool isOwn1, bool isOwn2)
{
	if (isOwn1 == isOwn2)
		return 0;
	return isOwn1 ? -1 : 1;
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_FIELD_ORDER_H
