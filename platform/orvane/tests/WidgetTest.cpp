// The maker's gradient-faced widget: its face colours along the gradient,
// rounded and square corners by the parts mask, the shadow, and the
// disabled and focused looks, drawn on the headless display.

#include "interface/tests/InterfaceTestSupport.h"

#include <orvane/Widget.h>

using Orv::Interface::Widget;
namespace OI = Orv::Interface;

namespace {

const rgb_color kBackground = make_color(255, 255, 255);
const rgb_color kRed = make_color(200, 0, 0);
const rgb_color kBlue = make_color(0, 0, 200);
const rgb_color kBorder = make_color(0, 0, 0);


//! A view that draws a few widgets at fixed places.
class WidgetView : public BView {
public:
	WidgetView(BRect frame)
		:
		BView(frame, "widgets", B_FOLLOW_ALL, B_WILL_DRAW)
	{
		SetViewColor(kBackground);
	}

	virtual void Draw(BRect /*updateRect*/)
	{
		for (const Placed& placed : fWidgets)
			placed.widget.Draw(this, placed.frame);
	}

	void Add(const Widget& widget, BRect frame)
	{
		fWidgets.push_back(Placed { widget, frame });
	}

private:
	struct Placed {
		Widget	widget;
		BRect	frame;
	};
	std::vector<Placed> fWidgets;
};


Widget
red_to_blue()
{
	Widget widget;
	widget.SetGradientColors(kRed, kBlue);
	widget.SetBorderColor(kBorder);
	return widget;
}


std::unique_ptr<BBitmap>
render(WidgetView* view)
{
	BWindow* window = new BWindow(BRect(50, 50, 349, 249), "widgets",
		B_TITLED_WINDOW, 0);
	window->AddChild(view);
	ShownWindow shown(window);
	return shown.Capture();
}

} // namespace


TEST(OrvaneWidget, FaceColoursFollowTheGradientBetweenItsStops)
{
	struct Case {
		int32	faceType;
		float	start;
		float	stop;
		float	at;
		rgb_color expected;
	};
	const rgb_color middle = make_color(100, 0, 100);
	const Case kCases[] = {
		{ OI::kFaceGradient, 0, 1, 0, kRed },
		{ OI::kFaceGradient, 0, 1, 1, kBlue },
		{ OI::kFaceGradient, 0, 1, 0.5f, middle },
		// Before the start the start colour holds, after the stop the
		// stop colour.
		{ OI::kFaceGradient, 0.6f, 1, 0.3f, kRed },
		{ OI::kFaceGradient, 0.6f, 1, 0.8f, middle },
		{ OI::kFaceGradient, 0, 0.4f, 0.7f, kBlue },
		// A stop before the start makes a sharp change at the start.
		{ OI::kFaceGradient, 0.6f, 0.5f, 0.59f, kRed },
		{ OI::kFaceGradient, 0.6f, 0.5f, 0.61f, kBlue },
		{ OI::kFaceFlat, 0, 1, 0.9f, make_color(10, 20, 30) },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(std::to_string(test.faceType) + " at "
			+ std::to_string(test.at));
		Widget widget = red_to_blue();
		widget.SetFaceColor(make_color(10, 20, 30));
		widget.SetFaceType(test.faceType);
		widget.SetGradientStart(test.start);
		widget.SetGradientStop(test.stop);
		EXPECT_TRUE(near_color(widget.FaceColorAt(test.at), test.expected))
			<< describe(widget.FaceColorAt(test.at));
	}

	// The default gradient runs from a lighter to a darker tint of the
	// face, and setting colours can be undone.
	Widget widget;
	widget.SetFaceColor(make_color(128, 128, 128));
	EXPECT_GT(widget.GradientStartColor().red, 128);
	EXPECT_LT(widget.GradientStopColor().red, 128);
	widget.SetGradientColors(kRed, kBlue);
	widget.ResetGradientColors();
	EXPECT_GT(widget.GradientStartColor().red, 128);

	// A glossy face is lighter in its first half than a plain one.
	widget.SetFaceType(OI::kFaceGlossy);
	rgb_color glossy = widget.FaceColorAt(0.25f);
	widget.SetFaceType(OI::kFaceGradient);
	EXPECT_GT(glossy.red, widget.FaceColorAt(0.25f).red);
	// Values out of range are kept in it.
	widget.SetGradientStart(-3);
	widget.SetGradientStop(7);
	EXPECT_EQ(widget.GradientStart(), 0);
	EXPECT_EQ(widget.GradientStop(), 1);
	widget.SetGradientDirection(9);
	EXPECT_EQ(widget.GradientDirection(), OI::kGradientTopToBottom);
}


TEST(OrvaneWidget, DrawsItsGradientTheWayItsDirectionSays)
{
	WidgetView* view = new WidgetView(BRect(0, 0, 299, 199));
	Widget down = red_to_blue();
	view->Add(down, BRect(10, 10, 59, 59));
	Widget up = red_to_blue();
	up.SetGradientDirection(OI::kGradientBottomToTop);
	view->Add(up, BRect(70, 10, 119, 59));
	Widget across = red_to_blue();
	across.SetGradientDirection(OI::kGradientLeftToRight);
	view->Add(across, BRect(130, 10, 179, 59));
	std::unique_ptr<BBitmap> shot = render(view);

	// Just inside the border at the start and the end of each gradient
	// (one step of fifty into it).
	auto near = [&](int32 x, int32 y, rgb_color color) {
		return near_color(shot->ColorAt(x, y), color, 6);
	};
	EXPECT_TRUE(near(35, 11, kRed));
	EXPECT_TRUE(near(35, 58, kBlue));
	EXPECT_TRUE(near(95, 11, kBlue));
	EXPECT_TRUE(near(95, 58, kRed));
	EXPECT_TRUE(near(131, 35, kRed));
	EXPECT_TRUE(near(178, 35, kBlue));
	EXPECT_PIXEL(shot.get(), 35, 35, down.FaceColorAt(25.0f / 49));
	// The border all round.
	EXPECT_PIXEL(shot.get(), 10, 35, kBorder);
	EXPECT_PIXEL(shot.get(), 35, 10, kBorder);
	EXPECT_PIXEL(shot.get(), 59, 35, kBorder);
	EXPECT_PIXEL(shot.get(), 35, 59, kBorder);
}


TEST(OrvaneWidget, PartsMaskDecidesCornersEdgesAndFace)
{
	WidgetView* view = new WidgetView(BRect(0, 0, 299, 199));
	Widget rounded = red_to_blue();
	rounded.SetCornerRadius(8);
	view->Add(rounded, BRect(10, 10, 69, 69));
	// A tab over its page: no bottom corners and no bottom edge.
	Widget tab = red_to_blue();
	tab.SetCornerRadius(8);
	tab.SetPartsMask(OI::kWidgetAllParts & ~(OI::kWidgetBottomLeft
		| OI::kWidgetBottom | OI::kWidgetBottomRight));
	view->Add(tab, BRect(80, 10, 139, 69));
	// The border alone, no face.
	Widget frame = red_to_blue();
	frame.SetPartsMask(OI::kWidgetAllParts & ~OI::kWidgetFace);
	view->Add(frame, BRect(150, 10, 209, 69));
	std::unique_ptr<BBitmap> shot = render(view);

	// Rounded corners leave the background showing.
	EXPECT_PIXEL(shot.get(), 10, 10, kBackground);
	EXPECT_PIXEL(shot.get(), 69, 69, kBackground);
	EXPECT_PIXEL(shot.get(), 39, 39, rounded.FaceColorAt(29.0f / 59));
	// The tab's top corners are round, its bottom ones square and filled
	// with the face, and its bottom row is face, not border.
	EXPECT_PIXEL(shot.get(), 80, 10, kBackground);
	EXPECT_PIXEL(shot.get(), 80, 69, kBorder);
	EXPECT_PIXEL(shot.get(), 81, 69, kBlue);
	EXPECT_PIXEL(shot.get(), 110, 69, kBlue);
	// Without its face part the widget leaves its inside alone.
	EXPECT_PIXEL(shot.get(), 180, 40, kBackground);
	EXPECT_PIXEL(shot.get(), 150, 40, kBorder);
}


TEST(OrvaneWidget, ShadowDisabledAndFocusLooks)
{
	WidgetView* view = new WidgetView(BRect(0, 0, 299, 199));
	Widget shadowed = red_to_blue();
	shadowed.SetShadow(true);
	view->Add(shadowed, BRect(10, 10, 69, 69));
	Widget disabled = red_to_blue();
	disabled.SetEnabled(false);
	view->Add(disabled, BRect(80, 10, 139, 69));
	Widget focused = red_to_blue();
	focused.SetGradientColors(kRed, kRed);
	focused.SetHighlightColor(make_color(0, 160, 0));
	focused.SetFocused(true);
	view->Add(focused, BRect(150, 10, 209, 69));
	std::unique_ptr<BBitmap> shot = render(view);

	// The face ends two pixels early; the shadow beyond it is darker than
	// the background but not black.
	EXPECT_PIXEL(shot.get(), 67, 40, kBorder);
	rgb_color shadow = shot->ColorAt(68, 40);
	EXPECT_LT(shadow.red, 250);
	EXPECT_GT(shadow.red, 100);
	EXPECT_EQ(shadowed.ContentFrame(BRect(10, 10, 69, 69)),
		BRect(11, 11, 66, 66));

	// Disabled: the face fades towards the panel colour.
	rgb_color faded = shot->ColorAt(110, 11);
	EXPECT_GT(faded.green, 60);
	EXPECT_GT(faded.blue, 60);
	EXPECT_PIXEL(shot.get(), 110, 11, disabled.FaceColorAt(0));

	// Focused: a ring in the highlight colour inside the border.
	EXPECT_PIXEL(shot.get(), 180, 12, make_color(0, 160, 0));
	EXPECT_PIXEL(shot.get(), 180, 11, kRed);
	EXPECT_PIXEL(shot.get(), 180, 40, kRed);
}
