// The tab view's layout arithmetic: tab frames along each edge, the
// header's preferred size, where the header and the pages go, and the
// sizes a tab view takes for its pages.

#include "TabViewTestSupport.h"

#include <toolkit/tabview/TabLayout.h>

#include <interface/Font.h>

#include <gtest/gtest.h>

#include <math.h>

using namespace tabview_test;
using Orv::Experimental::Interface::Private::TabLayout;

namespace {

std::string
describe(BRect rect)
{
	char text[96];
	snprintf(text, sizeof(text), "(%g, %g, %g, %g)", rect.left, rect.top,
		rect.right, rect.bottom);
	return text;
}


const char*
name_of(tab_orientation orientation)
{
	switch (orientation) {
		case toLeft: return "left";
		case toTop: return "top";
		case toBottom: return "bottom";
		default: return "right";
	}
}

const tab_orientation kOrientations[] = { toLeft, toTop, toBottom };

} // namespace


TEST(TabLayout, TabFramesRunAlongEachEdge)
{
	// Three tabs of different sizes: each is one pixel longer than its
	// content along the row, and all are as thick as the thickest.
	const std::vector<BRect> kSizes = { BRect(0, 0, 40, 20),
		BRect(0, 0, 60, 24), BRect(0, 0, 30, 18) };
	struct Case {
		tab_orientation		orientation;
		std::vector<BRect>	frames;
	};
	const Case kCases[] = {
		{ toTop, { BRect(4, 4, 44, 28), BRect(45, 4, 105, 28),
			BRect(106, 4, 136, 28) } },
		// Bottom tabs hang from the header's top, where the pages end.
		{ toBottom, { BRect(4, 0, 44, 24), BRect(45, 0, 105, 24),
			BRect(106, 0, 136, 24) } },
		{ toLeft, { BRect(4, 4, 64, 24), BRect(4, 25, 64, 49),
			BRect(4, 50, 64, 68) } },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(name_of(test.orientation));
		std::vector<BRect> frames = TabLayout::TabFrames(kSizes,
			test.orientation);
		ASSERT_EQ(frames.size(), test.frames.size());
		for (size_t i = 0; i < frames.size(); i++) {
			EXPECT_EQ(frames[i], test.frames[i]) << i << ": "
				<< describe(frames[i]);
		}
	}
	EXPECT_TRUE(TabLayout::TabFrames({}, toTop).empty());
}


TEST(TabLayout, HeaderPreferredSizeComesFromTheLastTab)
{
	struct Case {
		tab_orientation	orientation;
		BRect			last;
		BPoint			size;
	};
	const Case kCases[] = {
		{ toTop, BRect(106, 4, 136, 28), BPoint(141, 28) },
		{ toBottom, BRect(106, 0, 136, 24), BPoint(141, 28) },
		{ toLeft, BRect(4, 50, 64, 68), BPoint(64, 73) },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(name_of(test.orientation));
		BPoint size = TabLayout::HeaderPreferredSize(test.last,
			test.orientation);
		EXPECT_EQ(size, test.size) << size.x << " x " << size.y;
	}
}


TEST(TabLayout, HeaderAndPagesShareTheView)
{
	const BRect kBounds(0, 0, 399, 299);
	struct Case {
		tab_orientation	orientation;
		float			thickness;
		BRect			header;
		BRect			content;
	};
	const Case kCases[] = {
		{ toTop, 28, BRect(0, 0, 399, 28), BRect(4, 33, 394, 294) },
		{ toBottom, 28, BRect(0, 271, 399, 299), BRect(4, 4, 394, 265) },
		{ toLeft, 64, BRect(0, 0, 64, 299), BRect(69, 4, 394, 294) },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(name_of(test.orientation));
		BRect header = TabLayout::HeaderRect(kBounds, test.orientation,
			test.thickness);
		BRect content = TabLayout::ContentRect(kBounds, test.orientation,
			test.thickness);
		EXPECT_EQ(header, test.header) << describe(header);
		EXPECT_EQ(content, test.content) << describe(content);
		// The pages never reach into the header.
		EXPECT_FALSE(header.Intersects(content));
	}
}


TEST(TabLayout, SizesForPagesGiveThePagesExactlyThatSize)
{
	const BPoint kPages[] = { BPoint(300, 200), BPoint(0, 0),
		BPoint(17, 250) };
	for (tab_orientation orientation : kOrientations) {
		for (BPoint page : kPages) {
			SCOPED_TRACE(std::string(name_of(orientation)) + " "
				+ std::to_string(page.x) + " x " + std::to_string(page.y));
			float thickness = orientation == toLeft ? 64 : 28;
			BPoint size = TabLayout::SizeForPages(page, orientation,
				thickness);
			BRect content = TabLayout::ContentRect(
				BRect(0, 0, size.x, size.y), orientation, thickness);
			EXPECT_EQ(content.Width(), page.x);
			EXPECT_EQ(content.Height(), page.y);
		}
	}

	// The preferred size holds the header and the largest page: the
	// pages get at least their size, the header at least its own.
	const BPoint kHeader[] = { BPoint(64, 73), BPoint(141, 28),
		BPoint(141, 28) };
	for (int32 i = 0; i < 3; i++) {
		tab_orientation orientation = kOrientations[i];
		SCOPED_TRACE(name_of(orientation));
		BPoint header = kHeader[i];
		BPoint preferred = TabLayout::PreferredSize(header, BPoint(300, 20),
			orientation);
		BRect bounds(0, 0, preferred.x, preferred.y);
		float thickness = TabLayout::Thickness(header, orientation);
		BRect content = TabLayout::ContentRect(bounds, orientation,
			thickness);
		EXPECT_GE(content.Width(), 300);
		EXPECT_GE(content.Height(), 20);
		EXPECT_GE(bounds.Width(), header.x);
		EXPECT_GE(bounds.Height(), header.y);
	}
}


TEST(TabLayout, TabsMeasureTheirLabelsAndBitmaps)
{
	font_height height;
	be_bold_font->GetHeight(&height);
	float lineHeight = ceilf(height.ascent + height.descent + height.leading
		+ 14);
	const char* kLabels[] = { "", "Data", "Audio CD from MP3" };
	for (const char* label : kLabels) {
		SCOPED_TRACE(label);
		BStringTab tab(label, nullptr);
		BView view(BRect(0, 0, 9, 9), "view", B_FOLLOW_NONE, 0);
		BRect size = tab.GetContentSize(view);
		EXPECT_EQ(size, BRect(0, 0,
			ceilf(be_bold_font->StringWidth(label) + 14), lineHeight));
	}

	// A bitmap widens the tab by its width and room, and makes it taller
	// when it is taller than the label.
	struct Case {
		BRect	label;
		BRect	bitmap;
		BRect	size;
	};
	const Case kCases[] = {
		{ BRect(0, 0, 50, 26), BRect(0, 0, 31, 31), BRect(0, 0, 95, 37) },
		{ BRect(0, 0, 50, 26), BRect(0, 0, 9, 9), BRect(0, 0, 73, 26) },
		{ BRect(0, 0, 50, 26), BRect(), BRect(0, 0, 50, 26) },
	};
	for (const Case& test : kCases) {
		BRect size = BitmapTab::ContentSize(test.label, test.bitmap);
		EXPECT_EQ(size, test.size) << describe(size);
	}
}


TEST(TabLayout, TabViewLaysItsHeaderAndPagesOut)
{
	for (tab_orientation orientation : kOrientations) {
		SCOPED_TRACE(name_of(orientation));
		BTabView* view = make_tab_view(BRect(10, 10, 409, 309), orientation,
			{ "Data", "Audio", "Copy" });
		Private::BTabHeader* header = header_of(view);
		ASSERT_NE(header, nullptr);
		EXPECT_STREQ(view->ChildAt(0)->Name(), "tabstack");
		EXPECT_STREQ(header->Name(), "tabHeader");

		// The header is as thick as it wants, the pages fill the rest.
		float thickness = view->CalcHeaderSize();
		EXPECT_EQ(view->HeaderSize(), thickness);
		BRect bounds(0, 0, 399, 299);
		EXPECT_EQ(header->Frame(), TabLayout::HeaderRect(bounds, orientation,
			thickness)) << describe(header->Frame());
		BRect content = TabLayout::ContentRect(bounds, orientation,
			thickness);
		EXPECT_EQ(view->GetViewManager()->Frame(), content);
		EXPECT_EQ(view->GetContentArea(),
			content.OffsetToCopy(0, 0));
		// Every page fills the stack.
		for (uint32 i = 0; i < view->CountTabs(); i++) {
			EXPECT_EQ(view->TabAt(i)->GetTargetView()->Frame(),
				view->GetContentArea()) << i;
		}
		// The tab frames are the header's.
		std::vector<BRect> sizes;
		for (uint32 i = 0; i < view->CountTabs(); i++)
			sizes.push_back(view->TabAt(i)->GetContentSize(*header));
		std::vector<BRect> frames = TabLayout::TabFrames(sizes, orientation);
		for (uint32 i = 0; i < view->CountTabs(); i++)
			EXPECT_EQ(view->GetTabFrame(i), frames[i]) << i;

		// Resized for pages of a size, the pages get that size.
		view->ResizeToTabSize(300, 200);
		EXPECT_EQ(view->GetContentArea(), BRect(0, 0, 300, 200))
			<< describe(view->GetContentArea());
		view->ResizeToTabSize(BPoint(120, 340));
		EXPECT_EQ(view->GetContentArea(), BRect(0, 0, 120, 340))
			<< describe(view->GetContentArea());
		for (uint32 i = 0; i < view->CountTabs(); i++) {
			EXPECT_EQ(view->TabAt(i)->GetTargetView()->Frame(),
				BRect(0, 0, 120, 340)) << i;
		}

		// The preferred size holds the largest page and the header.
		view->TabAt(1)->GetTargetView()->ResizeTo(500, 410);
		view->ResizeToPreferred();
		EXPECT_GE(view->GetContentArea().Width(), 500);
		EXPECT_GE(view->GetContentArea().Height(), 410);
		float width, height;
		header->GetPreferredSize(&width, &height);
		EXPECT_GE(view->Bounds().Width(), width);
		EXPECT_GE(view->Bounds().Height(), height);
		delete view;
	}
}


TEST(TabLayout, HeaderOfAnEmptyTabViewFitsAnEmptyTab)
{
	BTabView view(BRect(0, 0, 199, 99), "tabs", B_FOLLOW_ALL, B_WILL_DRAW,
		nullptr, toTop);
	BRect empty = BStringTab::LabelSize("");
	EXPECT_EQ(view.CalcHeaderSize(), empty.Height() + 4);
	float width;
	header_of(&view)->GetPreferredSize(&width, nullptr);
	EXPECT_EQ(width, 4 + empty.Width() + 5);
}
