/*
 * A MarkControl drawn as a circle that, when turned on, turns off every BRadioButton among its
 * parent's children.
 */
#include <interface/RadioButton.h>

BRadioButton::BRadioButton(BRect frame, const char* name, const char* label,
	BMessage* message, uint32 resizingMode, uint32 flags)
	:
	MarkControl(frame, name, label, message, resizingMode, flags)
{
}


BRadioButton::~BRadioButton()
{
}


BRect
BRadioButton::DotFrame() const
{
	return MarkFrame();
}


void
BRadioButton::DrawMark(BRect dot, bool pressed)
{
	rgb_color background = ui_color(B_CONTROL_BACKGROUND_COLOR);
	SetHighColor(pressed ? tint_color(background, B_DARKEN_2_TINT)
		: background);
	FillEllipse(dot);
	SetHighColor(MarkBorderColor());
	StrokeEllipse(dot);
	// An off button shows only the ring; an on button also gets a dot inset 3 pixels.
	if (Value() == B_CONTROL_OFF)
		return;
	SetHighColor(MarkColor());
	FillEllipse(dot.InsetByCopy(3, 3));
}


void
BRadioButton::SetValue(int32 value)
{
	// Any non-zero value becomes B_CONTROL_ON, so 5 and 1 both store ON.
	value = value != B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF;
	// This early return ends the chain: a sibling told to go off while already off stops here
	// instead of walking the group again.
	if (value == Value())
		return;
	BControl::SetValue(value);
	if (value == B_CONTROL_OFF || Parent() == nullptr)
		return;
	for (int32 i = 0; i < Parent()->CountChildren(); i++) {
		BRadioButton* sibling
			= dynamic_cast<BRadioButton*>(Parent()->ChildAt(i));
		if (sibling != nullptr && sibling != this)
			sibling->SetValue(B_CONTROL_OFF);
	}
}


void
BRadioButton::Activate()
{
	// Choosing the button that is already on still tells the target, so
	// a window can treat every click as a choice.
	SetValue(B_CONTROL_ON);
	Invoke();
}


bool
BRadioButton::IsActivationKey(char byte) const
{
	return byte == B_SPACE || byte == B_ENTER;
}
