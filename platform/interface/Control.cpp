/*
 * Keeps a control's label, value and enabled state, redrawing on each real change, and sends its
 * message through BInvoker with the value added. Both constructors start from off and enabled; the
 * archive constructor then overrides only the fields it finds, and Archive writes only the fields
 * that differ from those defaults. Attaching to a window copies the parent's background and picks
 * the window as target when none was set. Subclasses follow mouse presses through the tracking
 * flag and draw with LabelColor and IsFocusShown.
 */
#include <interface/Control.h>

#include <app/Message.h>
#include <interface/ControlDrawing.h>
#include <interface/Window.h>
#include <kernel/OS.h>

BControl::BControl(BRect frame, const char* name, const char* label,
	BMessage* message, uint32 resizingMode, uint32 flags)
	:
	BView(frame, name, resizingMode, flags),
	BInvoker(message, nullptr, nullptr),
	fLabel(label != nullptr ? label : ""),
	fValue(B_CONTROL_OFF),
	fEnabled(true),
	fTracking(false),
	fWantsNavigation((flags & B_NAVIGABLE) != 0)
{
	SetHighColor(ui_color(B_CONTROL_TEXT_COLOR));
}


namespace {

// Gives the BInvoker base a heap copy of the archived message, because that base is built before
// the constructor body can read the archive; null when there is no archive or no "_msg".
BMessage*
ArchivedMessage(BMessage* archive)
{
	BMessage message;
	if (archive == nullptr || archive->FindMessage("_msg", &message) != B_OK)
		return nullptr;
	return new BMessage(message);
}

} // namespace


BControl::BControl(BMessage* archive)
	:
	BView(archive),
	BInvoker(ArchivedMessage(archive), nullptr, nullptr),
	fValue(B_CONTROL_OFF),
	fEnabled(true),
	fTracking(false),
	fWantsNavigation((Flags() & B_NAVIGABLE) != 0)
{
	SetHighColor(ui_color(B_CONTROL_TEXT_COLOR));
	if (archive == nullptr)
		return;
	const char* label;
	if (archive->FindString("_label", &label) == B_OK)
		fLabel = label;
	int32 value;
	if (archive->FindInt32("_val", &value) == B_OK)
		fValue = value;
	bool disabled;
	// Goes through SetEnabled rather than the field so a disabled archive also drops B_NAVIGABLE
	// and the focus.
	if (archive->FindBool("_disable", &disabled) == B_OK && disabled)
		SetEnabled(false);
}


BControl::~BControl()
{
}


status_t
BControl::Archive(BMessage* into, bool deep) const
{
	status_t status = BView::Archive(into, deep);
	if (status == B_OK && fLabel.Length() > 0)
		status = into->AddString("_label", fLabel.String());
	if (status == B_OK && fValue != B_CONTROL_OFF)
		status = into->AddInt32("_val", fValue);
	if (status == B_OK && Message() != nullptr)
		status = into->AddMessage("_msg", Message());
	if (status == B_OK && !fEnabled)
		status = into->AddBool("_disable", true);
	return status;
}


BArchivable*
BControl::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BControl"))
		return nullptr;
	return new BControl(archive);
}


void
BControl::AttachedToWindow()
{
	rgb_color background = BPrivate::parent_background(this);
	SetViewColor(background);
	SetLowColor(background);
	// A target set before attaching is kept; only an invalid messenger is replaced by the window.
	if (!Messenger().IsValid())
		SetTarget(Window());
	BView::AttachedToWindow();
}


void
BControl::MakeFocus(bool focus)
{
	// A disabled control refuses the focus but can still give it up.
	if (focus && !fEnabled)
		return;
	// The window has already moved the focus when it tells the old view.
	BView::MakeFocus(focus);
	Invalidate();
}


void
BControl::WindowActivated(bool active)
{
	BView::WindowActivated(active);
	if (IsFocus())
		Invalidate();
}


void
BControl::UISettingsChanged(const BMessage* changes, uint32 flags)
{
	BView::UISettingsChanged(changes, flags);
	Invalidate();
}


void
BControl::SetLabel(const char* label)
{
	BString text(label != nullptr ? label : "");
	if (text == fLabel)
		return;
	fLabel = text;
	Invalidate();
}


const char*
BControl::Label() const
{
	return fLabel.String();
}


void
BControl::SetValue(int32 value)
{
	if (value == fValue)
		return;
	fValue = value;
	Invalidate();
}


int32
BControl::Value() const
{
	return fValue;
}


void
BControl::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	// Only a control created with B_NAVIGABLE toggles that flag, so one created without it never
	// becomes reachable by Tab when enabled.
	if (fWantsNavigation) {
		uint32 flags = Flags();
		SetFlags(enabled ? flags | B_NAVIGABLE : flags & ~B_NAVIGABLE);
	}
	if (!enabled && IsFocus())
		BView::MakeFocus(false);
	Invalidate();
}


bool
BControl::IsEnabled() const
{
	return fEnabled;
}


status_t
BControl::Invoke(BMessage* message)
{
	BMessage copy;
	// Works on a copy so the stored message never gains the added fields; when no copy can be
	// stamped nothing is sent and B_BAD_VALUE comes back.
	if (!StampedMessage(message, this, &copy))
		return B_BAD_VALUE;
	copy.AddInt32("be:value", fValue);
	return BInvoker::Invoke(&copy);
}


bool
BControl::IsTracking() const
{
	return fTracking;
}


void
BControl::SetTracking(bool tracking)
{
	fTracking = tracking;
}


void
BControl::SetValueNoUpdate(int32 value)
{
	fValue = value;
}


bool
BControl::IsFocusShown() const
{
	return IsFocus() && Window() != nullptr && Window()->IsActive();
}


rgb_color
BControl::LabelColor() const
{
	rgb_color text = ui_color(B_CONTROL_TEXT_COLOR);
	// Disabled text fades towards the background it sits on.
	return fEnabled ? text : BPrivate::mix_color(text, ViewColor(), 0.6f);
}
