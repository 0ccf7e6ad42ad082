/*
 * BVector<T>: a growable array of T kept in one block of memory. It never
 * throws: operations that need memory return B_NO_MEMORY when there is
 * none, and index errors return B_BAD_INDEX. Elements move when the vector
 * grows, so pointers and references to them are valid only until the next
 * insertion.
 */
#ifndef _B_VECTOR_H
#define _B_VECTOR_H

#include <support/SupportDefs.h>

#include <new>
#include <stddef.h>
#include <stdlib.h>
#include <utility>

namespace B {
namespace Support {

template<typename T>
class BVector {
	static_assert(alignof(T) <= alignof(max_align_t),
		"BVector keeps its elements in memory from malloc()");
public:
	typedef T*				Iterator;
	typedef const T*		ConstIterator;

	//! `chunkSize` is the smallest number of elements the vector grows by.
							BVector(uint32 chunkSize = 10);
	//! A copy of `other`; empty (and InitCheck() B_NO_MEMORY) when memory
	//! ran out.
							BVector(const BVector& other);
							BVector(BVector&& other) noexcept;
							~BVector();

	//! Copies the elements; on failure the vector is left unchanged.
	BVector&				operator=(const BVector& other);
	BVector&				operator=(BVector&& other) noexcept;
	//! Copies the elements and says whether that worked.
	status_t				SetTo(const BVector& other);
	//! B_OK, or B_NO_MEMORY when the last copy into this vector failed.
	status_t				InitCheck() const { return fInitStatus; }

	//! Inserts a copy of `value` before `index`; `index` == Count() appends.
	status_t				Insert(const T& value, uint32 index);
	status_t				PushBack(const T& value);
	status_t				PushFront(const T& value);
	status_t				Add(const T& value) { return PushBack(value); }
	//! Removes `count` elements from `index` on; all must exist.
	status_t				Erase(uint32 index, uint32 count = 1);
	void					PopBack();
	void					PopFront();
	void					MakeEmpty();
	//! Makes room for `capacity` elements without changing the count.
	status_t				Reserve(uint32 capacity);

	uint32					Count() const { return fCount; }
	bool					IsEmpty() const { return fCount == 0; }

	//! The element at `index`; the index must be below Count().
	T&						ElementAt(uint32 index) { return fItems[index]; }
	const T&				ElementAt(uint32 index) const
								{ return fItems[index]; }
	T&						operator[](uint32 index) { return fItems[index]; }
	const T&				operator[](uint32 index) const
								{ return fItems[index]; }

	//! The index of the first element equal to `value`, or -1.
	int32					IndexOf(const T& value, uint32 start = 0) const;

	Iterator				Begin() { return fItems; }
	Iterator				End() { return fItems + fCount; }
	ConstIterator			Begin() const { return fItems; }
	ConstIterator			End() const { return fItems + fCount; }
	// For range-based loops.
	Iterator				begin() { return Begin(); }
	Iterator				end() { return End(); }
	ConstIterator			begin() const { return Begin(); }
	ConstIterator			end() const { return End(); }

private:
	status_t				_Grow(uint32 needed, T*& newItems,
								uint32& newCapacity) const;

	T*						fItems;
	uint32					fCount;
	uint32					fCapacity;
	uint32					fChunkSize;
	status_t				fInitStatus;
};


template<typename T>
BVector<T>::BVector(uint32 chunkSize)
	:
	fItems(nullptr),
	fCount(0),
	fCapacity(0),
	fChunkSize(chunkSize > 0 ? chunkSize : 1),
	fInitStatus(B_OK)
{
}


template<typename T>
BVector<T>::BVector(const BVector& other)
	:
	fItems(nullptr),
	fCount(0),
	fCapacity(0),
	fChunkSize(other.fChunkSize),
	fInitStatus(B_OK)
{
	SetTo(other);
}


template<typename T>
BVector<T>::BVector(BVector&& other) noexcept
	:
	fItems(other.fItems),
	fCount(other.fCount),
	fCapacity(other.fCapacity),
	fChunkSize(other.fChunkSize),
	fInitStatus(other.fInitStatus)
{
	other.fItems = nullptr;
	other.fCount = 0;
	other.fCapacity = 0;
}


template<typename T>
BVector<T>::~BVector()
{
	MakeEmpty();
}


template<typename T>
BVector<T>&
BVector<T>::operator=(const BVector& other)
{
	SetTo(other);
	return *this;
}


template<typename T>
BVector<T>&
BVector<T>::operator=(BVector&& other) noexcept
{
	if (&other != this) {
		MakeEmpty();
		fItems = other.fItems;
		fCount = other.fCount;
		fCapacity = other.fCapacity;
		fInitStatus = other.fInitStatus;
		other.fItems = nullptr;
		other.fCount = 0;
		other.fCapacity = 0;
	}
	return *this;
}


template<typename T>
status_t
BVector<T>::SetTo(const BVector& other)
{
	if (&other == this)
		return B_OK;
	T* items = nullptr;
	if (other.fCount > 0) {
		items = (T*)malloc(sizeof(T) * (size_t)other.fCount);
		if (items == nullptr) {
			fInitStatus = B_NO_MEMORY;
			return B_NO_MEMORY;
		}
		for (uint32 i = 0; i < other.fCount; i++)
			new (items + i) T(other.fItems[i]);
	}
	MakeEmpty();
	fItems = items;
	fCount = other.fCount;
	fCapacity = other.fCount;
	fInitStatus = B_OK;
	return B_OK;
}


template<typename T>
status_t
BVector<T>::_Grow(uint32 needed, T*& newItems, uint32& newCapacity) const
{
	// The byte count of the block must fit in size_t and the count in
	// uint32.
	const size_t most = (size_t)-1 / sizeof(T) < 0xffffffffu
		? (size_t)-1 / sizeof(T) : 0xffffffffu;
	if (needed > most)
		return B_NO_MEMORY;
	size_t capacity = (size_t)fCapacity * 2;
	if (capacity < needed)
		capacity = needed;
	if (capacity < fChunkSize)
		capacity = fChunkSize;
	if (capacity > most)
		capacity = most;
	newItems = (T*)malloc(sizeof(T) * capacity);
	if (newItems == nullptr)
		return B_NO_MEMORY;
	newCapacity = (uint32)capacity;
	return B_OK;
}


template<typename T>
status_t
BVector<T>::Insert(const T& value, uint32 index)
{
	if (index > fCount)
		return B_BAD_INDEX;
	if (fCount == 0xffffffffu)
		return B_NO_MEMORY;

	if (fCount < fCapacity) {
		// `value` may be an element of this vector: copy it before the
		// elements shift.
		T copy(value);
		if (index == fCount)
			new (fItems + fCount) T(std::move(copy));
		else {
			new (fItems + fCount) T(std::move(fItems[fCount - 1]));
			for (uint32 i = fCount - 1; i > index; i--)
				fItems[i] = std::move(fItems[i - 1]);
			fItems[index] = std::move(copy);
		}
		fCount++;
		return B_OK;
	}

	T* items;
	uint32 capacity;
	status_t status = _Grow(fCount + 1, items, capacity);
	if (status != B_OK)
		return status;
	// The new element is made first, while `value` (perhaps one of ours)
	// is still in place.
	new (items + index) T(value);
	for (uint32 i = 0; i < index; i++) {
		new (items + i) T(std::move(fItems[i]));
		fItems[i].~T();
	}
	for (uint32 i = index; i < fCount; i++) {
		new (items + i + 1) T(std::move(fItems[i]));
		fItems[i].~T();
	}
	free(fItems);
	fItems = items;
	fCapacity = capacity;
	fCount++;
	return B_OK;
}


template<typename T>
status_t
BVector<T>::PushBack(const T& value)
{
	return Insert(value, fCount);
}


template<typename T>
status_t
BVector<T>::PushFront(const T& value)
{
	return Insert(value, 0);
}


template<typename T>
status_t
BVector<T>::Erase(uint32 index, uint32 count)
{
	if (index > fCount || count > fCount - index)
		return B_BAD_INDEX;
	if (count == 0)
		return B_OK;
	for (uint32 i = index; i + count < fCount; i++)
		fItems[i] = std::move(fItems[i + count]);
	for (uint32 i = fCount - count; i < fCount; i++)
		fItems[i].~T();
	fCount -= count;
	return B_OK;
}


template<typename T>
void
BVector<T>::PopBack()
{
	if (fCount > 0)
		Erase(fCount - 1, 1);
}


template<typename T>
void
BVector<T>::PopFront()
{
	if (fCount > 0)
		Erase(0, 1);
}


template<typename T>
void
BVector<T>::MakeEmpty()
{
	for (uint32 i = 0; i < fCount; i++)
		fItems[i].~T();
	free(fItems);
	fItems = nullptr;
	fCount = 0;
	fCapacity = 0;
}


template<typename T>
status_t
BVector<T>::Reserve(uint32 capacity)
{
	if (capacity <= fCapacity)
		return B_OK;
	T* items;
	uint32 newCapacity;
	status_t status = _Grow(capacity, items, newCapacity);
	if (status != B_OK)
		return status;
	for (uint32 i = 0; i < fCount; i++) {
		new (items + i) T(std::move(fItems[i]));
		fItems[i].~T();
	}
	free(fItems);
	fItems = items;
	fCapacity = newCapacity;
	return B_OK;
}


template<typename T>
int32
BVector<T>::IndexOf(const T& value, uint32 start) const
{
	for (uint32 i = start; i < fCount; i++) {
		if (fItems[i] == value)
			return (int32)i;
	}
	return -1;
}

} // namespace Support
} // namespace B

#endif // _B_VECTOR_H
