// BVector<T>: elements are constructed, moved and destroyed properly, and
// index errors are refused.

#include <support/String.h>
#include <support/Vector.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using B::Support::BVector;

namespace {

// An element that counts the live copies of itself, so that every copy
// made is seen to be destroyed again.
class Counted {
public:
	// Constructions minus destructions of every Counted, so a test can check that each copy, move
	// and temporary was destroyed again.
	static int sLive;

	Counted() : fValue(0) { sLive++; }
	Counted(int value) : fValue(value) { sLive++; }
	Counted(const Counted& other) : fValue(other.fValue) { sLive++; }
	// The moved-from object keeps -1, so a stale moved-from element would show up as -1 in Values.
	Counted(Counted&& other) noexcept : fValue(other.fValue)
		{ other.fValue = -1; sLive++; }
	~Counted() { sLive--; }
	Counted& operator=(const Counted& other)
		{ fValue = other.fValue; return *this; }
	Counted& operator=(Counted&& other) noexcept
		{ fValue = other.fValue; other.fValue = -1; return *this; }
	// IndexOf relies on this value comparison.
	bool operator==(const Counted& other) const
		{ return fValue == other.fValue; }

	int Value() const { return fValue; }

private:
	int fValue;
};

int Counted::sLive = 0;


// Collects the values in iteration order, so the whole content is checked in one comparison.
std::vector<int>
Values(const BVector<Counted>& vector)
{
	std::vector<int> values;
	for (const Counted& element : vector)
		values.push_back(element.Value());
	return values;
}

} // namespace


TEST(Vector, InsertEraseKeepOrderAndLifetimes)
{
	{
		BVector<Counted> vector(1);
		for (int i = 0; i < 5; i++)
			ASSERT_EQ(B_OK, vector.PushBack(Counted(i)));
		EXPECT_EQ(B_OK, vector.Insert(Counted(10), 0));
		EXPECT_EQ(B_OK, vector.Insert(Counted(11), 3));
		// Inserting at Count() appends; one past it is refused.
		EXPECT_EQ(B_OK, vector.Insert(Counted(12), vector.Count()));
		EXPECT_EQ(B_BAD_INDEX, vector.Insert(Counted(13), vector.Count() + 1));
		EXPECT_EQ((std::vector<int>{ 10, 0, 1, 11, 2, 3, 4, 12 }),
			Values(vector));
		// Eight elements and no leftover temporaries: each Counted passed in, even the refused
		// one, was destroyed.
		EXPECT_EQ(8, Counted::sLive);

		// Erase(1, 3) removes indices 1 to 3 (0, 1 and 11) and destroys them, leaving five alive.
		EXPECT_EQ(B_OK, vector.Erase(1, 3));
		EXPECT_EQ((std::vector<int>{ 10, 2, 3, 4, 12 }), Values(vector));
		EXPECT_EQ(5, Counted::sLive);
		// The range must lie within Count(): 4 + 2 passes the end of five elements, index 6 is
		// refused even with count 0, and Erase(5, 0) at the end is allowed. 0xffffffff + 2 wraps
		// to 1 in 32 bits and must still be refused.
		EXPECT_EQ(B_BAD_INDEX, vector.Erase(4, 2));
		EXPECT_EQ(B_BAD_INDEX, vector.Erase(6, 0));
		EXPECT_EQ(B_OK, vector.Erase(5, 0));
		EXPECT_EQ(B_BAD_INDEX, vector.Erase(0xffffffffu, 2));

		vector.PopFront();
		vector.PopBack();
		EXPECT_EQ((std::vector<int>{ 2, 3, 4 }), Values(vector));
		EXPECT_EQ(B_OK, vector.PushFront(Counted(1)));
		EXPECT_EQ(1, vector[0].Value());
		// After PushFront(1) the content is 1, 2, 3, 4, so the value 4 sits at index 3.
		EXPECT_EQ(3, vector.IndexOf(Counted(4)));
		EXPECT_EQ(-1, vector.IndexOf(Counted(9)));
		vector.MakeEmpty();
		EXPECT_EQ(0, Counted::sLive);
		// PopBack on an empty vector is expected to do nothing.
		vector.PopBack();
		EXPECT_TRUE(vector.IsEmpty());
	}
	EXPECT_EQ(0, Counted::sLive);
}


TEST(Vector, InsertingAnElementOfItsOwn)
{
	// The inserted value is an element that moves while room is made,
	// both with spare room and when the vector has to grow.
	for (uint32 spare = 0; spare < 2; spare++) {
		SCOPED_TRACE(spare);
		BVector<BString> vector(1);
		vector.PushBack("first");
		vector.PushBack("second");
		if (spare != 0)
			vector.Reserve(10);
		// vector[1] is a reference into the vector itself; the result "second, first, second"
		// shows the value is taken before the elements shift. The next insert, at Count(), appends
		// a copy of the new front.
		ASSERT_EQ(B_OK, vector.Insert(vector[1], 0));
		ASSERT_EQ(B_OK, vector.Insert(vector[0], 3));
		ASSERT_EQ(4u, vector.Count());
		EXPECT_STREQ("second", vector[0].String());
		EXPECT_STREQ("first", vector[1].String());
		EXPECT_STREQ("second", vector[2].String());
		EXPECT_STREQ("second", vector[3].String());
	}
}


TEST(Vector, CopiesAreDeepAndMovesTakeOver)
{
	BVector<BString> vector;
	vector.PushBack("a");
	vector.PushBack("b");
	BVector<BString> copy(vector);
	copy[0] = "changed";
	EXPECT_STREQ("a", vector[0].String());
	EXPECT_EQ(B_OK, copy.InitCheck());

	copy = vector;
	EXPECT_STREQ("a", copy[0].String());
	// SetTo with itself must keep both elements.
	EXPECT_EQ(B_OK, copy.SetTo(copy));
	EXPECT_EQ(2u, copy.Count());

	BVector<BString> moved(std::move(copy));
	EXPECT_EQ(2u, moved.Count());
	// The moved-from vector is left empty but usable, since it is assigned again below.
	EXPECT_EQ(0u, copy.Count());
	copy = std::move(moved);
	EXPECT_EQ(2u, copy.Count());
	EXPECT_STREQ("b", copy[1].String());

	BVector<BString> empty;
	copy = empty;
	EXPECT_TRUE(copy.IsEmpty());
}


TEST(Vector, ManyElements)
{
	BVector<int> vector;
	for (int i = 0; i < 100000; i++)
		ASSERT_EQ(B_OK, vector.PushBack(i));
	EXPECT_EQ(100000u, vector.Count());
	EXPECT_EQ(B_OK, vector.Erase(0, 99990));
	EXPECT_EQ(99990, vector.ElementAt(0));
	int sum = 0;
	for (int value : vector)
		sum += value;
	// Erase(0, 99990) leaves 99990 to 99999: ten values averaging 99994.5, so the sum is 999945.
	EXPECT_EQ(999945, sum);
}
