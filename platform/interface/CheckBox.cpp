/*
 * A check box built on MarkControl: it paints the square from the base's frame, with a cross when
 * the value is on, and flips the value when activated.
 */
#include <interface/CheckBox.h>

BCheckBox::BCheckBox(BRect frame, const char* name, const char* label,
	BMessage* message, uint32 resizingMode, uint32 flags)
	:
	MarkControl(frame, name, label, message, resizingMode, flags)
{
}


BCheckBox::~BCheckBox()
{
}


BRect
BCheckBox::BoxFrame() const
{
	return MarkFrame();
}


void
BCheckBox::DrawMark(BRect box, bool pressed)
{
	rgb_color background = ui_color(B_CONTROL_BACKGROUND_COLOR);
	// While pressed, the square is darkened two tint steps from the control background, so the
	// press shows before the value changes.
	SetHighColor(pressed ? tint_color(background, B_DARKEN_2_TINT)
		: background);
	FillRect(box);
	SetHighColor(MarkBorderColor());
	StrokeRect(box);
	if (Value() == B_CONTROL_OFF)
		return;
	SetHighColor(MarkColor());
	SetPenSize(2);
	BRect inner = box.InsetByCopy(3, 3);
	StrokeLine(inner.LeftTop(), inner.RightBottom());
	StrokeLine(inner.LeftBottom(), inner.RightTop());
	SetPenSize(1);
}


void
BCheckBox::Activate()
{
	// The value changes before Invoke so the "be:value" that Invoke adds is the new state.
	SetValue(Value() == B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF);
	Invoke();
}
