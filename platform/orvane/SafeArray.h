/*
 * BSafeArray<T>: a vector whose element access checks the index. A bad
 * index or a missing element is a programming error: it stops the program
 * through debugger() with a message framed by "\n\n\t" and "\n\n".
 *
 * When the debugger lets the program continue, the operation goes on with
 * the same index where that is safe (inserting and deleting, which the
 * vector itself refuses when out of range). Access out of range never reads
 * or writes outside the array: ItemAt() then gives a default element,
 * EditItemAt() a scratch element whose changes are dropped, and
 * ReplaceItemAt() replaces nothing and returns B_NO_MEMORY. DeleteItem() of
 * a missing element deletes nothing.
 *
 * Indexes and counts are unsigned, so no negative index exists. Equality of
 * elements is the element type's own operator==.
 */
#ifndef _ORV_SAFE_ARRAY_H
#define _ORV_SAFE_ARRAY_H

#include <support/Debug.h>
#include <support/Vector.h>

#include <stdio.h>

namespace Orv {
namespace Experimental {
namespace Support {

template<typename T>
class BSafeArray : public B::Support::BVector<T> {
	typedef B::Support::BVector<T> Inherited;
public:
							BSafeArray() {}
							BSafeArray(const BSafeArray& other)
								: Inherited(other) {}
							~BSafeArray() { MakeEmpty(); }

	BSafeArray&				operator=(const BSafeArray& other)
								{ Inherited::operator=(other);
								  return *this; }

	//! The number of elements.
	uint32					CountItems() const { return Inherited::Count(); }

	//! B_OK and the index of the first equal element, or -1.
	status_t				IndexFor(const T& item, uint32& index) const;
	/*! The index of the first equal element; a missing element stops in
		the debugger ("Item is not present in array") and gives 0. */
	uint32					IndexOf(const T& item) const;
	bool					HasItem(const T& item) const;

	//! Stops in the debugger when `index` is not below the count.
	void					CheckBounds(uint32 index) const;

	//! The element at `index` (checked).
	const T&				ItemAt(uint32 index) const;
	const T&				operator[](uint32 index) const
								{ return ItemAt(index); }
	//! The element at `index` for writing (checked).
	T&						EditItemAt(uint32 index);
	//! Replaces the element at `index` (checked); returns the index, or
	//! B_NO_MEMORY when no element could be reached.
	int32					ReplaceItemAt(const T& item, uint32 index);

	/*! Inserts before `index`; `index` may be the count (appends). Checks
		`index` - 1 when `index` > 0; returns the vector's insert result. */
	status_t				InsertItem(const T& item, uint32 index);
	//! Appends; as InsertItem() at the count.
	status_t				AddItem(const T& item)
								{ return InsertItem(item, CountItems()); }
	/*! Deletes `count` elements from `index` on. A count of 0 stops in the
		debugger; then the last index (`index` + `count` - 1) is checked.
		Returns the vector's remove result. */
	status_t				DeleteItems(uint32 index, uint32 count);
	//! Deletes the first equal element; a missing one stops as IndexOf().
	status_t				DeleteItem(const T& item);
	void					MakeEmpty() { Inherited::MakeEmpty(); }

private:
	static void				_ReportIndex(unsigned long long index);
	static void				_ReportMissingItem();
};


template<typename T>
void
BSafeArray<T>::_ReportIndex(unsigned long long index)
{
	char text[64];
	snprintf(text, sizeof(text), "\n\n\tIndex out of bounds:%llu \n\n", index);
	debugger(text);
}


template<typename T>
void
BSafeArray<T>::_ReportMissingItem()
{
	debugger("\n\n\tItem is not present in array\n\n");
}


template<typename T>
status_t
BSafeArray<T>::IndexFor(const T& item, uint32& index) const
{
	for (uint32 i = 0; i < CountItems(); i++) {
		if (Inherited::ElementAt(i) == item) {
			index = i;
			return B_OK;
		}
	}
	return -1;
}


template<typename T>
uint32
BSafeArray<T>::IndexOf(const T& item) const
{
	uint32 index;
	if (IndexFor(item, index) == B_OK)
		return index;
	_ReportMissingItem();
	return 0;
}


template<typename T>
bool
BSafeArray<T>::HasItem(const T& item) const
{
	uint32 index;
	return IndexFor(item, index) == B_OK;
}


template<typename T>
void
BSafeArray<T>::CheckBounds(uint32 index) const
{
	if (index >= CountItems())
		_ReportIndex(index);
}


template<typename T>
const T&
BSafeArray<T>::ItemAt(uint32 index) const
{
	CheckBounds(index);
	if (index >= CountItems()) {
		static const T sNothing = T();
		return sNothing;
	}
	return Inherited::ElementAt(index);
}


template<typename T>
T&
BSafeArray<T>::EditItemAt(uint32 index)
{
	CheckBounds(index);
	if (index >= CountItems()) {
		static thread_local T tScratch;
		tScratch = T();
		return tScratch;
	}
	return Inherited::ElementAt(index);
}


template<typename T>
int32
BSafeArray<T>::ReplaceItemAt(const T& item, uint32 index)
{
	CheckBounds(index);
	if (index >= CountItems())
		return B_NO_MEMORY;
	Inherited::ElementAt(index) = item;
	return (int32)index;
}


template<typename T>
status_t
BSafeArray<T>::InsertItem(const T& item, uint32 index)
{
	if (index > 0)
		CheckBounds(index - 1);
	return Inherited::Insert(item, index);
}


template<typename T>
status_t
BSafeArray<T>::DeleteItems(uint32 index, uint32 count)
{
	if (count == 0) {
		debugger("\n\n\tDon't you think it's a bit silly to delete 0 "
			"items?\n\n");
	} else {
		// Reckoned wide, so that a range past the top of uint32 cannot wrap
		// round into the array.
		unsigned long long last = (unsigned long long)index + count - 1;
		if (last >= CountItems())
			_ReportIndex(last);
	}
	return Inherited::Erase(index, count);
}


template<typename T>
status_t
BSafeArray<T>::DeleteItem(const T& item)
{
	uint32 index;
	if (IndexFor(item, index) != B_OK) {
		_ReportMissingItem();
		return B_BAD_INDEX;
	}
	return DeleteItems(index, 1);
}

} // namespace Support
} // namespace Experimental
} // namespace Orv

#endif // _ORV_SAFE_ARRAY_H
