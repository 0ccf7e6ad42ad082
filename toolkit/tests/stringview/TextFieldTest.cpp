/*
 * The text field: how the value's drop below the label is rounded, where
 * the value sits for label and value fonts of different sizes (checked on
 * the drawn baselines), and how value, label and divider size the field.
 */
#include "StringViewTestSupport.h"

#include <toolkit/TextField.h>
#include <toolkit/textfield/BaselineRounding.h>

#include <math.h>

using OEI::BStringView;
using OEI::BTextField;
using OEIP::BaselineDropRoundsUp;
using OEIP::RoundBaselineDrop;

namespace {

float
baseline_offset(const BView* view)
{
	font_height height;
	view->GetFontHeight(&height);
	return height.ascent + height.leading / 2;
}


float
plain_height(const BView* view)
{
	font_height height;
	view->GetFontHeight(&height);
	return height.ascent + height.descent;
}


//! A shown window with one text field on the panel colour.
class TextFieldWindow {
public:
	TextFieldWindow(BTextField* field)
		:
		fWindow(new BWindow(BRect(100, 100, 399, 179), "field",
			B_TITLED_WINDOW, 0)),
		fField(field)
	{
		BView* panel = new BView(fWindow->Bounds(), "panel", B_FOLLOW_ALL,
			B_WILL_DRAW);
		panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		fWindow->AddChild(panel);
		panel->AddChild(field);
		fShown.reset(new ShownWindow(fWindow));
	}

	std::unique_ptr<BBitmap> Capture() { return fShown->Capture(); }

	//! The lowest ink row of the label (before the value) and the value.
	void GetBottoms(int32* label, int32* value)
	{
		fWindow->Lock();
		BRect frame = fField->Frame();
		BRect valueFrame = fField->Value()->Frame();
		fWindow->Unlock();
		valueFrame.OffsetBy(frame.LeftTop());
		std::unique_ptr<BBitmap> picture = Capture();
		rgb_color background = ui_color(B_PANEL_BACKGROUND_COLOR);
		*label = lowest_ink_row(picture.get(), BRect(frame.left, frame.top,
			valueFrame.left - 1, frame.bottom), background);
		*value = lowest_ink_row(picture.get(), valueFrame, background);
	}

	BWindow* Window() const { return fWindow; }

private:
	BWindow*						fWindow;
	BTextField*						fField;
	std::unique_ptr<ShownWindow>	fShown;
};

} // namespace


TEST(ToolkitTextField, BaselineDropRounding)
{
	struct Case {
		float	value;
		float	label;
		bool	up;
	};
	const Case cases[] = {
		{ 11, 14, true }, { 11, 60, true }, { 11, 14.5f, false },
		{ 11, 57, false }, { 11, 20, false },
		{ 12, 14, false }, { 12, 60, false },
		{ 13, 14, true }, { 13, 20, false }, { 13.5f, 14, false },
		{ 14, 60, true }, { 14, 14, false }, { 14.5f, 60, false },
		{ 16, 19.5f, true }, { 16, 19, false },
		{ 17, 40, false },
		{ 18, 21.5f, true }, { 18, 21, false },
		{ 20, 29, true }, { 20, 28.5f, false },
		{ 25, 58, true }, { 25, 57, false }, { 22, 60, false },
		{ 29, 60, false }, { 40, 100, false },
	};
	for (const Case& test : cases) {
		SCOPED_TRACE("V " + std::to_string(test.value) + ", L "
			+ std::to_string(test.label));
		EXPECT_EQ(BaselineDropRoundsUp(test.value, test.label), test.up);
		EXPECT_EQ(RoundBaselineDrop(2.25f, test.value, test.label),
			test.up ? 3 : 2);
	}
	// Whole drops stay as they are.
	EXPECT_EQ(RoundBaselineDrop(4, 11, 14), 4);
	EXPECT_EQ(RoundBaselineDrop(4, 40, 100), 4);
}


TEST(ToolkitTextField, ValueLabelAndDividerSizeTheField)
{
	BTextField field(BRect(10, 10, 11, 11), "field", "Version:", "1.2");
	BStringView* value = field.Value();
	ASSERT_NE(value, nullptr);
	EXPECT_EQ(value->Parent(), &field);
	EXPECT_STREQ(value->Name(), "1.2");
	EXPECT_STREQ(field.GetValue().String(), "1.2");
	EXPECT_STREQ(field.GetLabel().String(), "Version:");
	EXPECT_EQ(field.GetDivider(), 0);
	BFont font;
	field.GetFont(&font);
	EXPECT_EQ(font, *be_bold_font);
	EXPECT_NE(field.Flags() & B_WILL_DRAW, 0u);

	// Without a divider the value starts after the label.
	float labelWidth = ceilf(field.StringWidth("Version:"));
	EXPECT_EQ(value->Frame().LeftTop(), BPoint(labelWidth, 0));
	EXPECT_EQ(field.Frame().LeftTop(), BPoint(10, 10));
	EXPECT_EQ(field.Bounds().Width(),
		labelWidth + ceilf(value->StringWidth("1.2")));

	// A new value: the value view fits it (5 pixels to spare), is named
	// after it, and the field grows.
	field.SetValue("1.2.3 beta, built today");
	float valueWidth = ceilf(value->StringWidth("1.2.3 beta, built today"));
	EXPECT_STREQ(field.GetValue().String(), "1.2.3 beta, built today");
	EXPECT_STREQ(value->Name(), "1.2.3 beta, built today");
	EXPECT_EQ(value->Bounds().Width(), valueWidth + 5);
	EXPECT_EQ(value->CountLines(), 1);
	EXPECT_EQ(field.Bounds().Width(), labelWidth + valueWidth);
	float height;
	field.GetPreferredSize(nullptr, &height);
	EXPECT_EQ(field.Bounds().Height(), height);

	// A divider moves the value and makes the field end with it; the
	// preferred width counts from the divider.
	field.SetDivider(120);
	EXPECT_EQ(field.GetDivider(), 120);
	EXPECT_EQ(value->Frame().LeftTop(), BPoint(120, 0));
	EXPECT_EQ(field.Bounds().Width(), 120 + value->Bounds().Width());
	float width;
	field.GetPreferredSize(&width, nullptr);
	EXPECT_EQ(width, 120 + valueWidth);
	field.SetValue("2.0");
	EXPECT_EQ(value->Frame().left, 120);
	EXPECT_EQ(field.Bounds().Width(), 120 + ceilf(value->StringWidth("2.0")));
	// A label change keeps the divider.
	field.SetLabel("Release:");
	EXPECT_EQ(value->Frame().left, 120);
	EXPECT_STREQ(field.GetLabel().String(), "Release:");
	// Nonsense dividers mean none.
	field.SetDivider(-4);
	EXPECT_EQ(field.GetDivider(), 0);
	EXPECT_EQ(value->Frame().left, ceilf(field.StringWidth("Release:")));

	// Preferred: the value at its own size, right after the label.
	field.SetDivider(200);
	field.ResizeToPreferred();
	EXPECT_EQ(field.GetDivider(), ceilf(field.StringWidth("Release:")));
	EXPECT_EQ(value->Frame().left, field.GetDivider());
	EXPECT_EQ(value->Bounds().Width(), ceilf(value->StringWidth("2.0")));

	field.SetAlignment(B_ALIGN_RIGHT);
	EXPECT_EQ(field.Alignment(), B_ALIGN_RIGHT);
}


TEST(ToolkitTextField, ALargerValueFontKeepsTheValueAtTheTop)
{
	BTextField* field = new BTextField(BRect(10, 10, 11, 11), "field",
		"Name", "HELLO");
	BFont large(be_plain_font);
	large.SetSize(24);
	field->Value()->SetFont(&large);
	field->SetValue("HELLO WORLD");
	// The value view keeps its height until the field fits it anew.
	field->ResizeToPreferred();
	ASSERT_GT(baseline_offset(field->Value()), baseline_offset(field));
	TextFieldWindow shown(field);

	shown.Window()->Lock();
	EXPECT_EQ(field->Value()->Frame().top, 0);
	EXPECT_GE(field->Bounds().Height(), plain_height(field->Value()));
	shown.Window()->Unlock();
	// Capitals sit on the baseline: the label's end on the value's.
	int32 label;
	int32 value;
	shown.GetBottoms(&label, &value);
	ASSERT_GE(label, 0);
	ASSERT_GE(value, 0);
	EXPECT_EQ(label, value);
}


TEST(ToolkitTextField, ALargerLabelFontLowersTheValue)
{
	BTextField* field = new BTextField(BRect(10, 10, 11, 11), "field",
		"NAME", "HELLO");
	BFont large(be_bold_font);
	large.SetSize(26);
	field->SetFont(&large);
	float drop = baseline_offset(field) - baseline_offset(field->Value());
	float expected = RoundBaselineDrop(drop, plain_height(field->Value()),
		plain_height(field));
	EXPECT_GT(expected, 0);
	EXPECT_EQ(field->Value()->Frame().top, expected);
	field->ResizeToPreferred();
	TextFieldWindow shown(field);

	int32 label;
	int32 value;
	shown.GetBottoms(&label, &value);
	ASSERT_GE(label, 0);
	ASSERT_GE(value, 0);
	// Rounded to a whole pixel, the baselines meet within one.
	EXPECT_LE(abs(label - value), 1);
	shown.Window()->Lock();
	// The value is not cut off at the bottom.
	EXPECT_LE(field->Value()->Frame().bottom, field->Bounds().bottom + 1);
	shown.Window()->Unlock();
}
