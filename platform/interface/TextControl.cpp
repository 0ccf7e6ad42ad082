/*
 * Builds a labelled one-line field. The control draws the label, a bevel and a border, and a child
 * TextControlInput sits in the field's frame to the right of the divider. The child calls back
 * into _TextChanged, _FieldEntered and _FieldLeft. The control sends its modification message on
 * every edit, and sends its own message on Enter or when focus leaves with text that differs from
 * fTextAtFocus, the text recorded when focus arrived. _PlaceField must run whenever the divider or
 * the bounds change so that the child keeps following _FieldFrame.
 */
#include <interface/TextControl.h>

#include <app/Message.h>
#include <interface/ControlDrawing.h>
#include <interface/TextControlInput.h>
#include <interface/Window.h>

#include <algorithm>
#include <math.h>

using namespace BPrivate;

namespace {

// Room between the label and the divider when the divider is chosen for
// the label.
const float kLabelGap = 6;
// The field's frame: a sunken edge and a border line around the text.
const float kFieldInset = 2;

} // namespace


BTextControl::BTextControl(BRect frame, const char* name, const char* label,
	const char* initialText, BMessage* message, uint32 resizingMode,
	uint32 flags)
	:
	BControl(frame, name, label, message, resizingMode,
		(flags & ~B_NAVIGABLE) | B_FRAME_EVENTS),
	fInput(nullptr),
	fModificationMessage(nullptr),
	fDivider(0)
{
	if (label != nullptr && label[0] != '\0')
		fDivider = ceilf(StringWidth(label) + kLabelGap);
	fInput = new TextControlInput(this, _FieldFrame().InsetByCopy(
		kFieldInset, kFieldInset));
	fInput->SetText(initialText);
	AddChild(fInput);
	// This sets the child's text rect so one line sits vertically centred in the field.
	_PlaceField();
}


BTextControl::~BTextControl()
{
	delete fModificationMessage;
}


void
BTextControl::AttachedToWindow()
{
	BControl::AttachedToWindow();
	_PlaceField();
}


void
BTextControl::Draw(BRect /*updateRect*/)
{
	BRect field = _FieldFrame();
	if (fDivider > 0 && Label() != nullptr && Label()[0] != '\0') {
		SetHighColor(LabelColor());
		SetLowColor(ViewColor());
		DrawString(Label(), BPoint(Bounds().left,
			centered_baseline(this, field)));
	}
	draw_bevel(this, field, true);
	// The navigation colour appears only while the inner field has focus in an active window.
	rgb_color border = fInput->IsFocus() && Window() != nullptr
			&& Window()->IsActive()
		? ui_color(B_KEYBOARD_NAVIGATION_COLOR)
		: ui_color(B_CONTROL_BORDER_COLOR);
	if (!IsEnabled())
		border = mix_color(border, ViewColor(), 0.6f);
	SetHighColor(border);
	StrokeRect(field.InsetByCopy(1, 1));
}


void
BTextControl::MouseDown(BPoint where)
{
	if (IsEnabled() && !fInput->IsFocus())
		fInput->MakeFocus(true);
	BControl::MouseDown(where);
}


void
BTextControl::MakeFocus(bool focus)
{
	if (focus && !IsEnabled())
		return;
	fInput->MakeFocus(focus);
}


void
BTextControl::FrameResized(float width, float height)
{
	BControl::FrameResized(width, height);
	_PlaceField();
	Invalidate();
}


void
BTextControl::GetPreferredSize(float* width, float* height)
{
	if (width != nullptr) {
		*width = std::max(Bounds().Width() + 1,
			fDivider + ceilf(StringWidth("M")) * 8);
	}
	if (height != nullptr)
		*height = ceilf(line_height(this)) + 2 * kFieldInset + 2;
}


void
BTextControl::SetEnabled(bool enabled)
{
	if (enabled == IsEnabled())
		return;
	BControl::SetEnabled(enabled);
	fInput->MakeEditable(enabled);
	fInput->MakeSelectable(enabled);
	// Tab passes a disabled field by.
	fInput->SetFlags(enabled ? fInput->Flags() | B_NAVIGABLE
		: fInput->Flags() & ~B_NAVIGABLE);
	rgb_color background = enabled ? ui_color(B_DOCUMENT_BACKGROUND_COLOR)
		: mix_color(ui_color(B_DOCUMENT_BACKGROUND_COLOR),
			ui_color(B_PANEL_BACKGROUND_COLOR), 0.5f);
	fInput->SetViewColor(background);
	fInput->SetLowColor(background);
	fInput->SetHighColor(enabled ? ui_color(B_DOCUMENT_TEXT_COLOR)
		: tint_color(ui_color(B_DOCUMENT_TEXT_COLOR), B_LIGHTEN_1_TINT));
	if (!enabled && fInput->IsFocus())
		fInput->MakeFocus(false);
	fInput->Invalidate();
	Invalidate();
}


void
BTextControl::SetLabel(const char* label)
{
	BControl::SetLabel(label);
	Invalidate();
}


void
BTextControl::SetText(const char* text)
{
	fInput->SetText(text);
	if (fInput->IsFocus())
		fTextAtFocus = fInput->Text();
}


const char*
BTextControl::Text() const
{
	return fInput->Text();
}


BTextView*
BTextControl::TextView() const
{
	return fInput;
}


void
BTextControl::SetModificationMessage(BMessage* message)
{
	if (message == fModificationMessage)
		return;
	// The control owns and deletes the previous message. Passing the pointer it already holds
	// returns early, so that message is not deleted while still in use.
	delete fModificationMessage;
	fModificationMessage = message;
}


BMessage*
BTextControl::ModificationMessage() const
{
	return fModificationMessage;
}


void
BTextControl::SetDivider(float position)
{
	// The position is floored and clamped to 0..Bounds().Width(): 150.7 in bounds 0..119 becomes
	// 119.
	position = std::max(0.0f, std::min(floorf(position), Bounds().Width()));
	if (position == fDivider)
		return;
	fDivider = position;
	_PlaceField();
	Invalidate();
}


float
BTextControl::Divider() const
{
	return fDivider;
}


void
BTextControl::_TextChanged()
{
	// Edits made before the control is in a window send nothing.
	if (fModificationMessage != nullptr && Window() != nullptr)
		Invoke(fModificationMessage);
}


void
BTextControl::_FieldEntered()
{
	if (!IsEnabled())
		return;
	// Recording the text first means that leaving the field afterwards, with no further edit, does
	// not invoke a second time.
	fTextAtFocus = fInput->Text();
	Invoke();
}


void
BTextControl::_FieldLeft()
{
	// Leaving a field the user changed confirms the change.
	if (IsEnabled() && fTextAtFocus != fInput->Text()) {
		fTextAtFocus = fInput->Text();
		Invoke();
	}
}


BRect
BTextControl::_FieldFrame() const
{
	BRect bounds = Bounds();
	// The field is one line plus both insets plus one pixel, capped at the bounds' height and
	// centred vertically. Example: bounds height 30 and a line of 14.2 give 15 + 4 + 1 = 20, with
	// top = floor((30 - 20) / 2) = 5.
	float height = std::min(bounds.Height(),
		ceilf(line_height(this)) + 2 * kFieldInset + 1);
	float top = floorf(bounds.top + (bounds.Height() - height) / 2);
	return BRect(bounds.left + fDivider, top, bounds.right, top + height);
}


void
BTextControl::_PlaceField()
{
	if (fInput == nullptr)
		return;
	BRect frame = _FieldFrame().InsetByCopy(kFieldInset, kFieldInset);
	// A divider past the right edge would give a negative width, so the frame collapses to zero
	// width.
	if (!frame.IsValid())
		frame.right = frame.left;
	fInput->MoveTo(frame.LeftTop());
	fInput->ResizeTo(frame.Width(), frame.Height());
	// Centres one text line in the child: a child height of 16 and a line height of 14 give top =
	// floorf((16 + 1 - 14) / 2) = 1. The right edge is kept at 1 or more.
	float top = floorf((frame.Height() + 1 - fInput->LineHeight()) / 2);
	fInput->SetTextRect(BRect(1, top, std::max(1.0f, frame.Width() - 1),
		top + fInput->LineHeight() - 1));
}
