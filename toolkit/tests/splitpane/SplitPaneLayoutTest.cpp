/*
 * The split pane's arithmetic without a view: pane and splitter
 * rectangles for a proportion, minimum sizes, snapping while dragging,
 * pane sizes, resizes and the places of the collapse markers.
 */
#include <toolkit/splitpane/SplitPaneLayout.h>

#include <gtest/gtest.h>

#include <math.h>

using namespace Orv::Experimental::Interface;
using namespace Orv::Experimental::Interface::Private;

namespace {

// The expected value for a piece that gets no room. Comparisons go through text(), so any invalid
// rectangle matches it, whatever its coordinates.
const BRect kNone;

//! "left,top,right,bottom", or "none" for an invalid rectangle.
std::string
text(BRect rect)
{
	// Every invalid rectangle prints the same. A case can therefore expect "no piece" without
	// depending on how the code marks a piece empty.
	if (!rect.IsValid())
		return "none";
	char buffer[64];
	// %g prints whole coordinates without a fraction, so BRect(0, 0, 96, 50) gives "0,0,96,50".
	snprintf(buffer, sizeof(buffer), "%g,%g,%g,%g", rect.left, rect.top,
		rect.right, rect.bottom);
	return buffer;
}


// The extent of a piece across the split, in pixels and counting both edges. For side-by-side
// panes (B_VERTICAL) this is its width, otherwise its height. An invalid piece counts as 0, so a
// missing pane adds nothing to a sum.
float
width_along(BRect rect, orientation o)
{
	if (!rect.IsValid())
		return 0;
	// IntegerWidth() is right minus left, so the +1 counts both edge pixels: BRect(97, 0, 105, 50)
	// gives 9.
	return o == B_VERTICAL ? rect.IntegerWidth() + 1 : rect.IntegerHeight() + 1;
}

} // namespace


// Worked: in the 0..200 view at 0.5 the pieces are 97 + 9 + 95 pixels wide. That is 201 in all,
// the view's width counting both edges. Near an edge the pane there comes back invalid rather than
// with a negative size.
TEST(SplitPaneLayout, PanesAndSplitterForAProportion)
{
	struct Case {
		const char*	name;
		BRect		bounds;
		float		proportion;
		orientation	o;
		BRect		first;
		BRect		splitter;
		BRect		second;
	};
	const BRect wide(0, 0, 200, 50);
	const BRect tall(0, 0, 50, 200);
	for (const Case& test : {
			Case { "half, side by side", wide, 0.5f, B_VERTICAL,
				BRect(0, 0, 96, 50), BRect(97, 0, 105, 50),
				BRect(106, 0, 200, 50) },
			Case { "half, stacked", tall, 0.5f, B_HORIZONTAL,
				BRect(0, 0, 50, 96), BRect(0, 97, 50, 105),
				BRect(0, 106, 50, 200) },
			Case { "a quarter", wide, 0.25f, B_VERTICAL,
				BRect(0, 0, 46, 50), BRect(47, 0, 55, 50),
				BRect(56, 0, 200, 50) },
			Case { "0: the first pane has no width", wide, 0, B_VERTICAL,
				kNone, BRect(0, 0, 8, 50), BRect(9, 0, 200, 50) },
			Case { "1: the second pane has no width", wide, 1, B_VERTICAL,
				BRect(0, 0, 191, 50), BRect(192, 0, 200, 50), kNone },
			Case { "1, stacked", tall, 1, B_HORIZONTAL,
				BRect(0, 0, 50, 191), BRect(0, 192, 50, 200), kNone },
			Case { "below 0 is 0", wide, -3, B_VERTICAL,
				kNone, BRect(0, 0, 8, 50), BRect(9, 0, 200, 50) },
			Case { "NaN is 0", wide, NAN, B_VERTICAL,
				kNone, BRect(0, 0, 8, 50), BRect(9, 0, 200, 50) },
			// Near an edge the splitter stops at it instead of running
			// out of the view, and the pane there is empty, not negative.
			Case { "0.01 keeps the splitter in the view", wide, 0.01f,
				B_VERTICAL, kNone, BRect(0, 0, 8, 50), BRect(9, 0, 200, 50) },
			Case { "first pane one pixel", wide, 0.02f, B_VERTICAL,
				BRect(0, 0, 0, 50), BRect(1, 0, 9, 50),
				BRect(10, 0, 200, 50) },
			Case { "0.99 stops at the far edge", wide, 0.99f, B_VERTICAL,
				BRect(0, 0, 191, 50), BRect(192, 0, 200, 50), kNone },
			Case { "bounds away from 0", BRect(10, 20, 210, 70), 0.5f,
				B_VERTICAL, BRect(10, 20, 106, 70), BRect(107, 20, 115, 70),
				BRect(116, 20, 210, 70) },
			Case { "a pixel-sized view", BRect(0, 0, 0, 0), 0.5f,
				B_VERTICAL, kNone, BRect(0, 0, 8, 0), kNone },
			Case { "a pixel-sized view at 1", BRect(0, 0, 0, 0), 1,
				B_HORIZONTAL, kNone, BRect(0, 0, 0, 8), kNone },
			Case { "no bounds at all", BRect(), 0.5f, B_VERTICAL, kNone,
				BRect(0, 0, 8, -1), kNone } }) {
		SCOPED_TRACE(test.name);
		SplitPanePlacement placement = place_split_panes(test.bounds,
			test.proportion, test.o);
		EXPECT_EQ(text(placement.first), text(test.first));
		EXPECT_EQ(text(placement.splitter), text(test.splitter));
		// "no bounds at all" expects the invalid BRect(0, 0, 8, -1). text() prints "none" for it,
		// so validity and the left and right edges are compared directly to check that the
		// splitter still spans 9 pixels.
		EXPECT_EQ(placement.splitter.IsValid(), test.splitter.IsValid());
		if (!test.splitter.IsValid()) {
			EXPECT_EQ(placement.splitter.left, test.splitter.left);
			EXPECT_EQ(placement.splitter.right, test.splitter.right);
		}
		EXPECT_EQ(text(placement.second), text(test.second));
	}
}


// Sweeps every proportion in steps of 0.001 from -0.002 to 1.002, just past both ends. It covers
// lengths around the splitter's 9 pixels and twice that, in both orientations.
TEST(SplitPaneLayout, PiecesTileTheViewAtEveryProportion)
{
	for (orientation o : { B_VERTICAL, B_HORIZONTAL }) {
		for (float length : { 8.f, 9.f, 17.f, 18.f, 200.f, 499.f }) {
			// The length is the right or bottom coordinate, so the view is length + 1 pixels
			// across.
			BRect bounds = o == B_VERTICAL ? BRect(0, 0, length, 30)
				: BRect(0, 0, 30, length);
			for (int32 step = -2; step <= 1002; step++) {
				float proportion = step / 1000.f;
				SplitPanePlacement placement = place_split_panes(bounds,
					proportion, o);
				SCOPED_TRACE(testing::Message() << "length " << length
					<< " at " << proportion);
				// Every piece lies inside the view and they add up to it.
				for (BRect piece : { placement.first, placement.second }) {
					if (piece.IsValid()) {
						ASSERT_TRUE(bounds.Contains(piece));
					}
				}
				// Whatever the proportion, the splitter keeps its 9 pixels and never starts before
				// 0.
				ASSERT_EQ(width_along(placement.splitter, o), 9);
				ASSERT_GE(o == B_VERTICAL ? placement.splitter.left
					: placement.splitter.top, 0);
				if (length >= 8) {
					ASSERT_TRUE(bounds.Contains(placement.splitter));
					// The pieces sum to length + 1 because edges are inclusive. For length 200 at
					// 0.5 they are 97 + 9 + 95 = 201.
					ASSERT_EQ(width_along(placement.first, o)
						+ width_along(placement.splitter, o)
						+ width_along(placement.second, o), length + 1);
				}
			}
		}
	}
}


// Worked: a first minimum of 100 in 500 raises 0.1 to 0.208, which is 104 of 500, and a flag tells
// which pane was held at its minimum. When both minimums cannot fit, the first is met: 80 and 80
// in 100 give 0.84. A length of 0 or below only clamps the proportion into 0..1.
TEST(SplitPaneLayout, MinimumSizesLimitTheProportion)
{
	struct Case {
		const char*	name;
		float		proportion;
		float		length;
		float		firstMinimum;
		float		secondMinimum;
		float		expected;
		bool		firstAtMinimum;
		bool		secondAtMinimum;
	};
	for (const Case& test : {
			Case { "no minimums: between", 0.3f, 500, 0, 0, 0.3f, false,
				false },
			Case { "no minimums: below 0", -0.5f, 500, 0, 0, 0, false,
				false },
			Case { "no minimums: above 1", 1.5f, 500, 0, 0, 1, false,
				false },
			Case { "first minimum raises it", 0.1f, 500, 100, 0, 0.208f,
				true, false },
			Case { "first minimum, room enough", 0.3f, 500, 100, 0, 0.3f,
				false, false },
			Case { "first minimum, collapsing", 0, 500, 100, 0, 0.208f,
				true, false },
			Case { "second minimum lowers it", 0.9f, 500, 0, 100, 0.79f,
				false, true },
			Case { "second minimum, expanding fully", 1, 500, 0, 2, 0.986f,
				false, true },
			// A pane without a minimum may still collapse fully.
			Case { "only the second has one: 0 stays", 0, 500, 0, 100, 0,
				false, false },
			Case { "only the first has one: 1 stays", 1, 500, 100, 0, 1,
				false, false },
			Case { "both, the first wins", 0.5f, 100, 80, 80, 0.84f, true,
				false },
			Case { "a view smaller than the minimum", 0.5f, 50, 100, 0, 1,
				true, false },
			Case { "no length: only clamped", 0.1f, 0, 100, 100, 0.1f,
				false, false },
			Case { "negative length: only clamped", 1.5f, -10, 100, 0, 1,
				false, false } }) {
		SCOPED_TRACE(test.name);
		LimitedProportion limited = limit_proportion(test.proportion,
			test.length, test.firstMinimum, test.secondMinimum);
		// Compared within 1e-6, since values such as 0.208 are not exact in float.
		EXPECT_NEAR(limited.proportion, test.expected, 1e-6);
		EXPECT_EQ(limited.firstAtMinimum, test.firstAtMinimum);
		EXPECT_EQ(limited.secondAtMinimum, test.secondAtMinimum);
	}

	// The first pane at its minimum is exactly that wide.
	LimitedProportion limited = limit_proportion(0.1f, 500, 100, 0);
	SplitPanePlacement placement = place_split_panes(BRect(0, 0, 500, 40),
		limited.proportion, B_VERTICAL);
	EXPECT_EQ(text(placement.first), "0,0,100,40");
}


TEST(SplitPaneLayout, DraggedSplitterSnapsWithinNinePixelsOfAnEdge)
{
	struct Case {
		const char*	name;
		float		proportion;
		float		firstMinimum;
		float		secondMinimum;
		float		expected;
	};
	// A 200-pixel view: the splitter's position is floor(200 × p).
	for (const Case& test : {
			// In 200 pixels, 0.045 puts the splitter at 9 and snaps to 0, while 0.05 puts it at 10
			// and stays. Likewise 0.955 (191) snaps to 1 and 0.95 (190) stays. Only the minimum of
			// the pane being approached stops the snap: with only a second minimum, 9 still snaps
			// to 0.
			Case { "at 9", 0.045f, 0, 0, 0 },
			Case { "at 1", 0.005f, 0, 0, 0 },
			Case { "at 10", 0.05f, 0, 0, 0.05f },
			Case { "in the middle", 0.5f, 0, 0, 0.5f },
			Case { "at 190", 0.95f, 0, 0, 0.95f },
			Case { "at 191", 0.955f, 0, 0, 1 },
			Case { "at 200", 1, 0, 0, 1 },
			// A pane with a minimum never disappears.
			Case { "at 9, first minimum", 0.045f, 2, 0, 0.045f },
			Case { "at 191, second minimum", 0.955f, 0, 2, 0.955f },
			Case { "at 9, only a second minimum", 0.045f, 0, 2, 0 } }) {
		SCOPED_TRACE(test.name);
		EXPECT_NEAR(snap_dragged_proportion(test.proportion, 200,
			test.firstMinimum, test.secondMinimum), test.expected, 1e-6);
	}
}


// The proportion puts the splitter's middle half of its 9 pixels past the pane. A first pane of
// 100 in 200 gives (100 + 4.5) / 200, and a second pane of 100 gives (200 - 100 - 4.5) / 200.
// Sizes at or past the ends clamp to 0 or 1. A length of 0 or below, a NaN size or an unknown pane
// makes the call return false.
TEST(SplitPaneLayout, ProportionForAPaneSize)
{
	struct Case {
		const char*	name;
		pane_which	which;
		float		size;
		float		length;
		bool		valid;
		float		expected;
	};
	for (const Case& test : {
			Case { "first 100 of 200", B_FIRST_PANE, 100, 200, true,
				104.5f / 200 },
			Case { "second 100 of 200", B_SECOND_PANE, 100, 200, true,
				95.5f / 200 },
			Case { "first 0 collapses it", B_FIRST_PANE, 0, 200, true, 0 },
			// Asking the second pane for nothing collapses the second
			// pane, not the first.
			Case { "second 0 collapses it", B_SECOND_PANE, 0, 200, true,
				1 },
			Case { "second below 0", B_SECOND_PANE, -5, 200, true, 1 },
			Case { "first beyond the view", B_FIRST_PANE, 300, 200, true,
				1 },
			Case { "second beyond the view", B_SECOND_PANE, 300, 200, true,
				0 },
			Case { "first all of it", B_FIRST_PANE, 200, 200, true, 1 },
			Case { "no length", B_FIRST_PANE, 100, 0, false, 0 },
			Case { "negative length", B_SECOND_PANE, 100, -4, false, 0 },
			Case { "NaN size", B_FIRST_PANE, NAN, 200, false, 0 },
			Case { "unknown pane", (pane_which)1, 100, 200, false, 0 } }) {
		SCOPED_TRACE(test.name);
		// -7 is outside 0..1, so it shows whether a failing call left the output untouched.
		float proportion = -7;
		EXPECT_EQ(proportion_for_pane_size(test.which, test.size,
			test.length, &proportion), test.valid);
		if (test.valid) {
			EXPECT_NEAR(proportion, test.expected, 1e-6);
		} else
			EXPECT_EQ(proportion, -7);
	}

	// The first pane gets exactly the width asked for.
	float proportion;
	ASSERT_TRUE(proportion_for_pane_size(B_FIRST_PANE, 120, 300,
		&proportion));
	EXPECT_EQ(text(place_split_panes(BRect(0, 0, 300, 10), proportion,
		B_VERTICAL).first), "0,0,120,10");
}


TEST(SplitPaneLayout, ResizedViewKeepsTheFirstPane)
{
	// Placed in one length, then the length changes: the proportion that
	// keeps the first pane's width puts the splitter where it was.
	for (float proportion : { 0.1f, 0.25f, 0.5f, 0.77f }) {
		for (float newLength : { 250.f, 300.f, 1000.f }) {
			SCOPED_TRACE(testing::Message() << proportion << " to "
				<< newLength);
			SplitPanePlacement before = place_split_panes(
				BRect(0, 0, 200, 10), proportion, B_VERTICAL);
			float kept;
			// The first pane's Width() is its right edge, since it starts at 0. For each new
			// length, the proportion returned must place that same edge again.
			ASSERT_TRUE(proportion_keeping_first_pane(before.first.Width(),
				newLength, &kept));
			SplitPanePlacement after = place_split_panes(
				BRect(0, 0, newLength, 10), kept, B_VERTICAL);
			EXPECT_EQ(text(after.first), text(before.first));
		}
	}
	float proportion = -1;
	// A new length of 0 or below fails and leaves the output as it was. A first pane wider than
	// the view clamps the proportion to 1.
	EXPECT_FALSE(proportion_keeping_first_pane(100, 0, &proportion));
	EXPECT_FALSE(proportion_keeping_first_pane(100, -5, &proportion));
	EXPECT_EQ(proportion, -1);
	ASSERT_TRUE(proportion_keeping_first_pane(500, 100, &proportion));
	EXPECT_EQ(proportion, 1);
}


TEST(SplitPaneLayout, CollapseMarkersAlongTheSplitter)
{
	struct Case {
		const char*		name;
		BRect			splitter;
		orientation		o;
		collapse_mode	mode;
		BRect			first;
		BRect			second;
		BRect			dots;
	};
	// This is the splitter that the half placement gives across a 200-long view, and `lying` is
	// its stacked twin.
	const BRect upright(97, 0, 105, 200);
	const BRect lying(0, 97, 200, 105);
	for (const Case& test : {
			// Worked on `upright`: the dots take the 9 pixels 96..104 around the middle. The first
			// marker, 64..91, ends four pixels before them, and the second, 109..136, starts four
			// after. A lone marker is centred instead (87..114), and B_COLLAPSE_NONE keeps only
			// the dots.
			Case { "both, side by side", upright, B_VERTICAL,
				B_COLLAPSE_BOTH, BRect(97, 64, 105, 91),
				BRect(97, 109, 105, 136), BRect(97, 96, 105, 104) },
			Case { "both, stacked", lying, B_HORIZONTAL, B_COLLAPSE_BOTH,
				BRect(64, 97, 91, 105), BRect(109, 97, 136, 105),
				BRect(96, 97, 104, 105) },
			Case { "first only", upright, B_VERTICAL, B_COLLAPSE_FIRST,
				BRect(97, 87, 105, 114), kNone, kNone },
			Case { "second only", lying, B_HORIZONTAL, B_COLLAPSE_SECOND,
				kNone, BRect(87, 97, 114, 105), kNone },
			Case { "none", upright, B_VERTICAL, B_COLLAPSE_NONE, kNone,
				kNone, BRect(97, 96, 105, 104) },
			Case { "no splitter", kNone, B_VERTICAL, B_COLLAPSE_BOTH, kNone,
				kNone, kNone } }) {
		SCOPED_TRACE(test.name);
		CollapseMarkerFrames frames = collapse_marker_frames(test.splitter,
			test.o, test.mode);
		EXPECT_EQ(text(frames.first), text(test.first));
		EXPECT_EQ(text(frames.second), text(test.second));
		EXPECT_EQ(text(frames.dots), text(test.dots));
		for (BRect marker : { frames.first, frames.second }) {
			if (marker.IsValid()) {
				// Marker length is measured along the splitter: its height when upright, its width
				// when lying. The marker 64..91 gives Height() 27.
				EXPECT_EQ(test.o == B_VERTICAL ? marker.Height()
					: marker.Width(), kCollapseMarkerLength);
			}
		}
	}
}
