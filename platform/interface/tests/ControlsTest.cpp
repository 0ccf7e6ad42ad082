/*
 * The standard controls on the headless display: what clicks and keys do
 * to their values and which messages they send, and how they look.
 */
#include "ControlsTestSupport.h"

#include <app/Invoker.h>
#include <app/Looper.h>
#include <interface/Box.h>
#include <interface/Button.h>
#include <interface/CheckBox.h>
#include <interface/RadioButton.h>
#include <interface/StatusBar.h>
#include <interface/StringView.h>


TEST(InterfaceInvoker, SendsACopyToItsTargetAndRefusesStrangers)
{
	BInvoker invoker;
	EXPECT_EQ(invoker.Invoke(), B_BAD_VALUE);

	BHandler stray("stray");
	// A handler in no looper has no address to send to.
	EXPECT_EQ(invoker.SetTarget(&stray), B_BAD_VALUE);
	EXPECT_FALSE(invoker.Messenger().IsValid());

	ControlWindow* window = new ControlWindow();
	ShownWindow shown(window);
	invoker.SetMessage(new BMessage('ping'));
	EXPECT_EQ(invoker.Command(), (uint32)'ping');
	ASSERT_EQ(invoker.SetTarget(window), B_OK);
	EXPECT_EQ(invoker.Target(), window);
	EXPECT_EQ(invoker.Invoke(), B_OK);
	BMessage other('pong');
	other.AddInt32("be:value", 7);
	EXPECT_EQ(invoker.Invoke(&other), B_OK);
	shown.Sync();
	std::vector<Sent> sent = window->Take();
	ASSERT_EQ(sent.size(), 2u);
	EXPECT_EQ(sent[0].what, (uint32)'ping');
	EXPECT_EQ(sent[1].what, (uint32)'pong');
	EXPECT_EQ(sent[1].value, 7);
	// The invoker keeps its own message.
	EXPECT_EQ(invoker.Command(), (uint32)'ping');
}


TEST_F(ControlsTest, ButtonInvokesOnReleaseInsideOnly)
{
	BButton* button = new BButton(BRect(10, 10, 109, 39), "ok", "OK",
		new BMessage('okay'));
	panel->AddChild(button);
	Show();

	ClickOn(button);
	std::vector<Sent> sent = window->Take();
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].what, (uint32)'okay');
	EXPECT_EQ(sent[0].source, button);
	EXPECT_EQ(button->Value(), B_CONTROL_OFF);

	// Pressed, then dragged off before the release: no message, and the
	// button pops back up as soon as the pointer leaves it.
	HeadlessDisplay::MovePointer(shown->Screen(BPoint(50, 25)));
	HeadlessDisplay::PressButtons();
	Sync();
	EXPECT_EQ(button->Value(), B_CONTROL_ON);
	HeadlessDisplay::MovePointer(shown->Screen(BPoint(200, 150)));
	Sync();
	EXPECT_EQ(button->Value(), B_CONTROL_OFF);
	HeadlessDisplay::ReleaseButtons();
	Sync();
	EXPECT_EQ(Commands(), "");
}


TEST_F(ControlsTest, EnterPressesTheDefaultButtonAndSpaceTheFocusedOne)
{
	BButton* cancel = new BButton(BRect(10, 10, 109, 39), "cancel",
		"Cancel", new BMessage('cncl'));
	BButton* ok = new BButton(BRect(120, 10, 219, 39), "ok", "OK",
		new BMessage('okay'));
	BCheckBox* check = new BCheckBox(BRect(10, 50, 150, 70), "check",
		"Overburn", new BMessage('chek'));
	panel->AddChild(cancel);
	panel->AddChild(ok);
	panel->AddChild(check);
	// Made the default before it is in a window: it becomes one on attach.
	ok->MakeDefault(true);
	Show();
	EXPECT_TRUE(ok->IsDefault());

	// A pressed button reports itself on while its message is sent.
	Key("\n");
	EXPECT_EQ(Commands(), "okay=1");

	// A focused button takes Space and Enter as presses of its own.
	Focus(cancel);
	Key(" ");
	Key("\n");
	EXPECT_EQ(Commands(), "cncl=1 cncl=1");

	// Other controls pass Enter on to the default button.
	Focus(check);
	Key("\n");
	EXPECT_EQ(Commands(), "okay=1");
	EXPECT_EQ(check->Value(), B_CONTROL_OFF);

	window->Lock();
	cancel->MakeDefault(true);
	window->Unlock();
	EXPECT_FALSE(ok->IsDefault());
	Focus(check);
	Key("\n");
	EXPECT_EQ(Commands(), "cncl=1");
}


TEST_F(ControlsTest, DisabledControlsIgnoreInputAndTabPassesThem)
{
	BButton* first = new BButton(BRect(10, 10, 109, 39), "first", "First",
		new BMessage('frst'));
	BCheckBox* check = new BCheckBox(BRect(10, 50, 150, 70), "check",
		"Disabled", new BMessage('chek'));
	BButton* last = new BButton(BRect(10, 80, 109, 109), "last", "Last",
		new BMessage('last'));
	panel->AddChild(first);
	panel->AddChild(check);
	panel->AddChild(last);
	check->SetEnabled(false);
	Show();

	ClickOn(check);
	EXPECT_EQ(check->Value(), B_CONTROL_OFF);
	Focus(first);
	Key("\t");
	EXPECT_EQ(window->CurrentFocus(), last);

	window->Lock();
	check->SetEnabled(true);
	check->MakeFocus(true);
	window->Unlock();
	EXPECT_EQ(window->CurrentFocus(), check);
	// Disabling the focused control takes the focus away from it.
	window->Lock();
	check->SetEnabled(false);
	window->Unlock();
	EXPECT_EQ(window->CurrentFocus(), nullptr);
	EXPECT_EQ(Commands(), "");
}


TEST_F(ControlsTest, CheckBoxFlipsOnClickAndSpace)
{
	BCheckBox* check = new BCheckBox(BRect(10, 10, 150, 30), "check",
		"Overburn", new BMessage('chek'));
	panel->AddChild(check);
	Show();

	ClickOn(check);
	EXPECT_EQ(check->Value(), B_CONTROL_ON);
	Focus(check);
	Key(" ");
	EXPECT_EQ(check->Value(), B_CONTROL_OFF);
	// Setting the value from the program sends nothing.
	window->Lock();
	check->SetValue(B_CONTROL_ON);
	window->Unlock();
	Sync();
	EXPECT_EQ(Commands(), "chek=1 chek=0");
}


TEST_F(ControlsTest, RadioButtonsOfOneParentExcludeEachOther)
{
	BBox* box = new BBox(BRect(10, 10, 160, 120), "speed");
	box->SetLabel("Speed");
	const char* labels[] = { "1x", "4x", "Max" };
	BRadioButton* radios[3];
	for (int i = 0; i < 3; i++) {
		radios[i] = new BRadioButton(BRect(10, 20 + 25 * i, 140, 40 + 25 * i),
			labels[i], labels[i], new BMessage('spd0' + i));
		box->AddChild(radios[i]);
	}
	// A button of another parent is in a group of its own.
	BRadioButton* outside = new BRadioButton(BRect(170, 30, 290, 50),
		"outside", "Outside", new BMessage('outs'));
	panel->AddChild(box);
	panel->AddChild(outside);
	outside->SetValue(B_CONTROL_ON);
	radios[0]->SetValue(B_CONTROL_ON);
	Show();

	ClickOn(radios[2]);
	EXPECT_EQ(radios[0]->Value(), B_CONTROL_OFF);
	EXPECT_EQ(radios[2]->Value(), B_CONTROL_ON);
	// Clicking the chosen one again still tells the window.
	ClickOn(radios[2]);
	Focus(radios[1]);
	Key(" ");
	EXPECT_EQ(Commands(), "spd2=1 spd2=1 spd1=1");
	int32 on = 0;
	for (BRadioButton* radio : radios)
		on += radio->Value();
	EXPECT_EQ(on, 1);
	EXPECT_EQ(radios[1]->Value(), B_CONTROL_ON);
	EXPECT_EQ(outside->Value(), B_CONTROL_ON);

	// Any value but off means on.
	window->Lock();
	radios[0]->SetValue(5);
	window->Unlock();
	EXPECT_EQ(radios[0]->Value(), B_CONTROL_ON);
	EXPECT_EQ(radios[1]->Value(), B_CONTROL_OFF);
}


TEST(InterfaceStatusBar, ValueStaysWithinZeroAndTheMaximum)
{
	BStatusBar bar(BRect(0, 0, 99, 30), "status", "Copying", "files");
	EXPECT_EQ(bar.MaxValue(), 100.0f);
	bar.SetMaxValue(4);
	struct {
		float	delta;
		float	expected;
	} steps[] = {
		{ 1, 1 }, { 2, 3 }, { 5, 4 }, { -4, 0 }, { -1, 0 }, { NAN, 0 },
		{ 2.5f, 2.5f }
	};
	for (const auto& step : steps) {
		bar.Update(step.delta);
		EXPECT_EQ(bar.CurrentValue(), step.expected) << "delta " << step.delta;
	}
	// A smaller maximum pulls the value down with it.
	bar.SetMaxValue(2);
	EXPECT_EQ(bar.CurrentValue(), 2.0f);

	bar.Update(0, "3 of 9", "33%");
	EXPECT_STREQ(bar.Text(), "3 of 9");
	EXPECT_STREQ(bar.TrailingText(), "33%");
	bar.Reset("Erasing...");
	EXPECT_EQ(bar.CurrentValue(), 0.0f);
	EXPECT_EQ(bar.MaxValue(), 100.0f);
	EXPECT_STREQ(bar.Label(), "Erasing...");
	EXPECT_STREQ(bar.TrailingLabel(), "");
	EXPECT_STREQ(bar.Text(), "");
}


TEST_F(ControlsTest, StatusBarTakesUpdatesPostedFromOtherThreads)
{
	BStatusBar* bar = new BStatusBar(BRect(10, 10, 209, 40), "status");
	panel->AddChild(bar);
	Show();
	BMessage update(B_UPDATE_STATUS_BAR);
	update.AddFloat("delta", 30);
	update.AddString("text", "working");
	window->PostMessage(&update, bar);
	window->PostMessage(&update, bar);
	Sync();
	EXPECT_EQ(bar->CurrentValue(), 60.0f);
	EXPECT_STREQ(bar->Text(), "working");
	BMessage reset(B_RESET_STATUS_BAR);
	reset.AddString("label", "Done");
	window->PostMessage(&reset, bar);
	Sync();
	EXPECT_EQ(bar->CurrentValue(), 0.0f);
	EXPECT_STREQ(bar->Label(), "Done");
}


// #pragma mark - renders


TEST_F(ControlsTest, ControlsDrawTheirStatesInTheNamedColours)
{
	BCheckBox* checked = new BCheckBox(BRect(10, 10, 150, 30), "checked",
		"On", nullptr);
	BCheckBox* unchecked = new BCheckBox(BRect(10, 40, 150, 60),
		"unchecked", "Off", nullptr);
	BRadioButton* radio = new BRadioButton(BRect(10, 70, 150, 90), "radio",
		"Chosen", nullptr);
	BButton* button = new BButton(BRect(160, 10, 279, 39), "default",
		"Default", nullptr);
	BStatusBar* bar = new BStatusBar(BRect(160, 60, 259, 75), "bar");
	BStringView* right = new BStringView(BRect(10, 110, 279, 130), "right",
		"Right");
	panel->AddChild(checked);
	panel->AddChild(unchecked);
	panel->AddChild(radio);
	panel->AddChild(button);
	panel->AddChild(bar);
	panel->AddChild(right);
	checked->SetValue(B_CONTROL_ON);
	radio->SetValue(B_CONTROL_ON);
	bar->SetBarColor(make_color(200, 35, 35));
	bar->SetMaxValue(4);
	bar->Update(1);
	right->SetAlignment(B_ALIGN_RIGHT);
	button->MakeDefault(true);
	Show();
	std::unique_ptr<BBitmap> picture = shown->Capture();
	ASSERT_NE(picture, nullptr);
	// A picture of the controls to look at, left in the test's working
	// folder (the build tree).
	EXPECT_EQ(HeadlessDisplay::WriteScreenshot(window,
		"interface-controls-gallery.png"), B_OK);

	rgb_color highlight = ui_color(B_CONTROL_HIGHLIGHT_COLOR);
	rgb_color field = ui_color(B_CONTROL_BACKGROUND_COLOR);
	rgb_color border = ui_color(B_CONTROL_BORDER_COLOR);
	rgb_color panelColor = ui_color(B_PANEL_BACKGROUND_COLOR);
	BRect checkedBox = checked->BoxFrame().OffsetByCopy(10, 10);
	BRect uncheckedBox = unchecked->BoxFrame().OffsetByCopy(10, 40);
	BRect dot = radio->DotFrame().OffsetByCopy(10, 70);

	BPoint middle((checkedBox.left + checkedBox.right) / 2,
		(checkedBox.top + checkedBox.bottom) / 2);
	EXPECT_TRUE(any_pixel_near(picture.get(),
		BRect(middle.x - 1, middle.y - 1, middle.x + 1, middle.y + 1),
		highlight));
	EXPECT_PIXEL(picture, (int32)uncheckedBox.left + 3,
		(int32)uncheckedBox.top + 5, field);
	EXPECT_FALSE(any_pixel_near(picture.get(),
		uncheckedBox.InsetByCopy(2, 2), highlight));
	EXPECT_PIXEL(picture, (int32)uncheckedBox.left,
		(int32)uncheckedBox.top + 5, border);
	EXPECT_PIXEL(picture, (int32)((dot.left + dot.right) / 2),
		(int32)((dot.top + dot.bottom) / 2), highlight);

	// The default button's ring is darker than the panel around it; its
	// face is the control background.
	EXPECT_PIXEL(picture, 161, 25, tint_color(panelColor, B_DARKEN_2_TINT));
	EXPECT_PIXEL(picture, 170, 16, field);
	EXPECT_PIXEL(picture, 150, 25, panelColor);

	// A quarter of the bar (inside its one-pixel edge) is filled.
	BRect barFrame = bar->BarFrame().OffsetByCopy(160, 60);
	EXPECT_PIXEL(picture, (int32)barFrame.left + 5,
		(int32)barFrame.top + 5, make_color(200, 35, 35));
	EXPECT_PIXEL(picture, (int32)barFrame.left + 40,
		(int32)barFrame.top + 5, field);

	// Right-aligned text ends near the right edge and leaves the left
	// side bare.
	EXPECT_TRUE(any_pixel_near(picture.get(), BRect(250, 110, 279, 130),
		ui_color(B_PANEL_TEXT_COLOR), 80));
	EXPECT_FALSE(any_pixel_near(picture.get(), BRect(10, 110, 200, 130),
		ui_color(B_PANEL_TEXT_COLOR), 80));
}


TEST_F(ControlsTest, BoxLabelsWithTextOrAView)
{
	BBox* box = new BBox(BRect(10, 10, 150, 100), "box");
	box->SetLabel("Disc Size");
	BBox* viewBox = new BBox(BRect(160, 10, 290, 100), "viewbox");
	BCheckBox* labelCheck = new BCheckBox(BRect(0, 0, 80, 19), "enable",
		"Enable", nullptr);
	EXPECT_EQ(viewBox->SetLabel(labelCheck), B_OK);
	panel->AddChild(box);
	panel->AddChild(viewBox);
	Show();

	EXPECT_STREQ(box->Label(), "Disc Size");
	EXPECT_EQ(viewBox->Label(), nullptr);
	EXPECT_EQ(viewBox->LabelView(), labelCheck);
	EXPECT_EQ(labelCheck->Parent(), viewBox);
	// The inner frame starts below the label in both.
	EXPECT_GT(box->InnerFrame().top, box->BorderFrame().top);
	EXPECT_GE(viewBox->InnerFrame().top, 20.0f);

	// The label view is a live control inside the box's edge.
	ClickOn(labelCheck);
	EXPECT_EQ(labelCheck->Value(), B_CONTROL_ON);

	std::unique_ptr<BBitmap> picture = shown->Capture();
	rgb_color etched = tint_color(ui_color(B_PANEL_BACKGROUND_COLOR),
		B_DARKEN_2_TINT);
	float line = 10 + box->BorderFrame().top;
	// The border runs along the top, broken where the label sits.
	EXPECT_PIXEL(picture, 12, (int32)line, etched);
	EXPECT_PIXEL(picture, 140, (int32)line, etched);
	EXPECT_PIXEL(picture, 10, 60, etched);
	EXPECT_TRUE(any_pixel_near(picture.get(), BRect(20, 10, 80, 30),
		ui_color(B_PANEL_TEXT_COLOR), 80));

	window->Lock();
	viewBox->SetLabel("Text again");
	window->Unlock();
	EXPECT_EQ(viewBox->LabelView(), nullptr);
	EXPECT_EQ(viewBox->CountChildren(), 0);
}
