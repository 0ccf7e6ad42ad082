/*
 * Sliders: value limits, keys, dragging with modification messages, and
 * hash marks and limit labels on screen.
 */
#include "ControlsTestSupport.h"

#include <interface/Slider.h>

#include <limits.h>


TEST(InterfaceSlider, ValueStaysWithinTheLimits)
{
	BSlider slider(BRect(0, 0, 199, 49), "speed", "Speed", nullptr, 0, 100);
	struct {
		int32	set;
		int32	expected;
	} cases[] = {
		{ 50, 50 }, { -5, 0 }, { 101, 100 }, { INT32_MIN, 0 },
		{ INT32_MAX, 100 }
	};
	for (const auto& one : cases) {
		slider.SetValue(one.set);
		EXPECT_EQ(slider.Value(), one.expected) << "set " << one.set;
	}
	slider.SetPosition(0.25f);
	EXPECT_EQ(slider.Value(), 25);
	EXPECT_FLOAT_EQ(slider.Position(), 0.25f);
	slider.SetPosition(NAN);
	EXPECT_EQ(slider.Value(), 0);

	// Narrower limits pull the value in; reversed limits are put right.
	slider.SetValue(90);
	slider.SetLimits(60, 10);
	int32 minimum, maximum;
	slider.GetLimits(&minimum, &maximum);
	EXPECT_EQ(minimum, 10);
	EXPECT_EQ(maximum, 60);
	EXPECT_EQ(slider.Value(), 60);

	// The whole int32 range: the position does not overflow.
	BSlider wide(BRect(0, 0, 199, 49), "wide", nullptr, nullptr, INT32_MIN,
		INT32_MAX);
	wide.SetValue(INT32_MAX);
	EXPECT_FLOAT_EQ(wide.Position(), 1.0f);
	wide.SetPosition(0);
	EXPECT_EQ(wide.Value(), INT32_MIN);
}


TEST_F(ControlsTest, SliderDragsSendModificationsAndInvokeOnRelease)
{
	BSlider* slider = new BSlider(BRect(10, 10, 210, 69), "volume",
		"Volume", new BMessage('sldr'), 0, 100);
	slider->SetModificationMessage(new BMessage('modf'));
	panel->AddChild(slider);
	Show();

	window->Lock();
	BRect bar = slider->BarFrame().OffsetByCopy(10, 10);
	window->Unlock();
	float y = (bar.top + bar.bottom) / 2;
	HeadlessDisplay::MovePointer(shown->Screen(BPoint(bar.left, y)));
	HeadlessDisplay::PressButtons();
	HeadlessDisplay::MovePointer(shown->Screen(BPoint(
		bar.left + bar.Width() / 2, y)));
	// Past the end clamps to the maximum.
	HeadlessDisplay::MovePointer(shown->Screen(BPoint(bar.right + 40, y)));
	HeadlessDisplay::ReleaseButtons();
	Sync();
	EXPECT_EQ(slider->Value(), 100);
	EXPECT_EQ(Commands(), "modf=50 modf=100 sldr=100");

	// Keys step and stop at the ends; a step that changes nothing sends
	// nothing.
	Focus(slider);
	window->Lock();
	slider->SetKeyIncrementValue(30);
	window->Unlock();
	Key("\x1d");
	Key("\x1c");
	Key("\x1c");
	Key("\x01");
	Key("\x1c");
	EXPECT_EQ(Commands(), "sldr=70 sldr=40 sldr=0");
}


TEST_F(ControlsTest, SliderShowsFillHashMarksAndLimitLabels)
{
	BSlider* slider = new BSlider(BRect(10, 10, 210, 79), "quality",
		"Quality", nullptr, 0, 4);
	rgb_color fill = make_color(200, 35, 35);
	slider->UseFillColor(true, &fill);
	slider->SetHashMarks(B_HASH_MARKS_BOTH);
	slider->SetHashMarkCount(5);
	slider->SetLimitLabels("Low", "High");
	slider->SetValue(2);
	panel->AddChild(slider);
	Show();
	std::unique_ptr<BBitmap> picture = shown->Capture();

	window->Lock();
	BRect bar = slider->BarFrame().OffsetByCopy(10, 10);
	BRect thumb = slider->ThumbFrame().OffsetByCopy(10, 10);
	window->Unlock();
	// Value 2 of 0..4 puts the thumb in the middle of the bar.
	EXPECT_EQ((thumb.left + thumb.right) / 2, (bar.left + bar.right) / 2);
	float y = (bar.top + bar.bottom) / 2;
	EXPECT_PIXEL(picture, (int32)bar.left + 20, (int32)y, fill);
	EXPECT_PIXEL(picture, (int32)bar.right - 20, (int32)y,
		slider->BarColor());
	// A hash mark above the bar at its quarter point.
	float quarter = roundf(bar.left + bar.Width() / 4);
	EXPECT_TRUE(any_pixel_near(picture.get(), BRect(quarter, thumb.top,
		quarter, thumb.top + 2), ui_color(B_CONTROL_BORDER_COLOR), 120));
	EXPECT_PIXEL(picture, (int32)quarter + 3, (int32)thumb.top,
		ui_color(B_PANEL_BACKGROUND_COLOR));
	// The limit labels sit under the two ends.
	BRect under(10, thumb.bottom + 1, 210, 79);
	EXPECT_TRUE(any_pixel_near(picture.get(), BRect(10, under.top, 40,
		under.bottom), ui_color(B_CONTROL_TEXT_COLOR), 80));
	EXPECT_TRUE(any_pixel_near(picture.get(), BRect(180, under.top, 210,
		under.bottom), ui_color(B_CONTROL_TEXT_COLOR), 80));
	EXPECT_FALSE(any_pixel_near(picture.get(), BRect(80, under.top, 140,
		under.bottom), ui_color(B_CONTROL_TEXT_COLOR), 80));
}
