#include <orvane/Tool.h>

#include <app/Message.h>
#include <interface/Bitmap.h>
#include <interface/ControlDrawing.h>
#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>
#include <interface/Window.h>
#include <orvane/BitmapMenuItem.h>
#include <orvane/BitmapTool.h>
#include <orvane/StringTool.h>
#include <orvane/ToolBar.h>
#include <orvane/ToolBarLayout.h>
#include <orvane/Widget.h>

#include <atomic>

namespace Orv {
namespace Interface {

namespace {

const float kPreferredSize = 30;
const float kCornerRadius = 4;
// How far a menu opened under the tool lets the pointer stray before a
// release counts as a choice.
const float kClickToOpenSlop = 5;
// The paler step of the focus mark's pulse, towards the face.
const uint8 kFocusPulseFade = 150;

} // namespace


/*! An open call of OpenMenu() and the tool it is in: the tool may be
	deleted, or given another menu, while the menu is open; the call then
	deletes the menu itself once it has closed. */
struct BTool::MenuWatch {
	BPopUpMenu*			menu = nullptr;
	std::atomic<bool>	toolGone { false };
	std::atomic<bool>	menuDropped { false };
};


BTool::BTool(const BString& name, BMessage* message, nu_button_style style)
	:
	BControl(BRect(0, 0, -1, -1), name.String(), "", message,
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE),
	fHovered(false),
	fStyle(style),
	fDropMenu(nullptr),
	fPulseBright(true)
{
}


BTool::~BTool()
{
	if (fMenuWatch != nullptr) {
		if (fMenuWatch->menu == fDropMenu) {
			fMenuWatch->menuDropped = true;
			fDropMenu = nullptr;
		}
		fMenuWatch->toolGone = true;
	}
	delete fDropMenu;
}


void
BTool::AttachedToWindow()
{
	BControl::AttachedToWindow();
}


void
BTool::Draw(BRect /*updateRect*/)
{
	DrawBarBackground();
	DrawButtonFace();
	if (fDropMenu != nullptr)
		_DrawDropMark();
}


void
BTool::GetPreferredSize(float* width, float* height)
{
	if (width != nullptr)
		*width = kPreferredSize;
	if (height != nullptr)
		*height = kPreferredSize;
}


void
BTool::ResizeToPreferred()
{
	float width, height;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}


void
BTool::MouseDown(BPoint /*where*/)
{
	if (!IsEnabled())
		return;
	_SetPressed(true);
}


void
BTool::MouseMoved(BPoint /*where*/, uint32 transit,
	const BMessage* /*dragMessage*/)
{
	if (!IsEnabled())
		return;
	switch (transit) {
		case B_ENTERED_VIEW:
			// A press that began elsewhere is no press of this tool.
			_SetPressed(false);
			_SetHovered(true);
			break;
		case B_INSIDE_VIEW:
			_SetHovered(true);
			break;
		default:
			_SetPressed(false);
			_SetHovered(false);
			break;
	}
}


void
BTool::MouseUp(BPoint where)
{
	if (!IsEnabled() || !IsPressed())
		return;
	_SetPressed(false);
	Release(where);
}


void
BTool::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER)) {
		if (IsEnabled())
			Invoke();
		return;
	}
	BControl::KeyDown(bytes, numBytes);
}


void
BTool::MakeFocus(bool focus)
{
	BControl::MakeFocus(focus);
	fPulseBright = true;
	uint32 flags = Flags();
	SetFlags(IsFocus() ? flags | B_PULSE_NEEDED : flags & ~B_PULSE_NEEDED);
}


void
BTool::Pulse()
{
	// The mark only breathes where it shows; under the pointer the face
	// says enough.
	if (!IsEnabled() || !IsFocusShown() || fHovered || IsPressed())
		return;
	fPulseBright = !fPulseBright;
	Invalidate();
}


void
BTool::SetEnabled(bool enabled)
{
	if (!enabled) {
		fHovered = false;
		SetValueNoUpdate(B_CONTROL_OFF);
	}
	BControl::SetEnabled(enabled);
}


void
BTool::SetButtonStyle(nu_button_style style)
{
	if (style == fStyle)
		return;
	fStyle = style;
	Invalidate();
}


nu_button_style
BTool::ButtonStyle() const
{
	return fStyle;
}


void
BTool::SetDropMenu(BPopUpMenu* menu)
{
	if (menu == nullptr || menu == fDropMenu)
		return;
	if (fMenuWatch != nullptr && fMenuWatch->menu == fDropMenu)
		fMenuWatch->menuDropped = true;
	else
		delete fDropMenu;
	fDropMenu = menu;
	Invalidate();
}


BPopUpMenu*
BTool::DropMenu() const
{
	return fDropMenu;
}


BRect
BTool::FrameInset() const
{
	return BRect(2, 2, 2, 2);
}


bool
BTool::IsHovered() const
{
	return fHovered;
}


bool
BTool::IsPressed() const
{
	return Value() == B_CONTROL_ON;
}


rgb_color
BTool::FocusColor() const
{
	rgb_color navigation = ui_color(B_KEYBOARD_NAVIGATION_COLOR);
	if (fPulseBright)
		return navigation;
	return mix_color(navigation, ViewColor(), kFocusPulseFade);
}


orientation
BTool::BarOrientation() const
{
	BToolBar* bar = dynamic_cast<BToolBar*>(Parent());
	return bar != nullptr ? bar->Orientation() : B_HORIZONTAL;
}


BRect
BTool::ContentFrame() const
{
	BRect inset = FrameInset();
	BRect bounds = Bounds();
	return BRect(bounds.left + inset.left, bounds.top + inset.top,
		bounds.right - inset.right, bounds.bottom - inset.bottom);
}


rgb_color
BTool::ContentColor() const
{
	rgb_color text = ui_color(B_CONTROL_TEXT_COLOR);
	return IsEnabled() ? text : mix_color(text, ViewColor(), 128);
}


void
BTool::Release(BPoint where)
{
	if (fDropMenu != nullptr
		&& ToolBarLayout::DropMenuHotSpot(Bounds()).Contains(where)) {
		OpenMenu(fDropMenu, true);
		return;
	}
	Invoke();
}


bool
BTool::OpenMenu(BPopUpMenu* menu, bool adoptChoice)
{
	if (menu == nullptr || fMenuWatch != nullptr)
		return true;
	std::shared_ptr<MenuWatch> watch = std::make_shared<MenuWatch>();
	watch->menu = menu;
	fMenuWatch = watch;

	BPoint corner = ConvertToScreen(Bounds().LeftBottom());
	BRect clickToOpen(corner, corner);
	clickToOpen.InsetBy(-kClickToOpenSlop, -kClickToOpenSlop);
	BMenuItem* chosen = menu->Go(corner, true, true, clickToOpen, false);

	// Nothing of the tool may be touched once it is gone; a menu it let
	// go of is this call's to delete.
	std::unique_ptr<BPopUpMenu> dropped(watch->menuDropped ? menu : nullptr);
	if (watch->toolGone)
		return false;
	fMenuWatch.reset();
	if (adoptChoice && chosen != nullptr && menu->IsRadioMode())
		_AdoptChosenItem(chosen);
	return true;
}


void
BTool::_SetHovered(bool hovered)
{
	if (hovered == fHovered)
		return;
	fHovered = hovered;
	Invalidate();
}


void
BTool::_SetPressed(bool pressed)
{
	SetValue(pressed ? B_CONTROL_ON : B_CONTROL_OFF);
}


bool
BTool::_FaceShown() const
{
	// A focused flat tool shows its face too, or the focus mark would
	// have nothing to be drawn on.
	return fStyle == NU_FRAMED_BUTTON || fHovered || IsPressed()
		|| (IsEnabled() && IsFocusShown());
}


void
BTool::DrawBarBackground()
{
	// The bar's gradient, laid out over the bar's own rectangle so that
	// it runs on behind the tool without a seam.
	Widget background;
	background.SetFaceColor(BPrivate::parent_background(this));
	background.SetCornerRadius(0);
	background.SetShadow(false);
	background.SetPartsMask(kWidgetFace);
	background.SetGradientDirection(BarOrientation() == B_VERTICAL
		? kGradientRightToLeft : kGradientBottomToTop);
	BRect area = Bounds().InsetByCopy(-3, -3);
	if (BToolBar* bar = dynamic_cast<BToolBar*>(Parent()))
		area = ConvertFromParent(bar->Bounds().InsetByCopy(-2, -2));
	background.Draw(this, area);
}


void
BTool::DrawButtonFace()
{
	if (!_FaceShown())
		return;
	Widget face;
	face.SetCornerRadius(kCornerRadius);
	face.SetShadow(false);
	bool enabled = IsEnabled();
	bool pressed = enabled && IsPressed();
	bool hovered = enabled && fHovered;
	face.SetEnabled(enabled);
	if (hovered)
		face.SetFaceColor(ui_color(B_CONTROL_HIGHLIGHT_COLOR));
	else {
		face.SetFaceType(kFaceGlossy);
		face.SetFaceColor(ViewColor());
	}
	if (pressed)
		face.SetGradientDirection(kGradientBottomToTop);
	if (enabled && !pressed && IsFocusShown()) {
		face.SetFocused(true);
		face.SetHighlightColor(FocusColor());
	}
	face.SetBorderColor(tint_color(face.FaceColor(), B_DARKEN_3_TINT));
	face.Draw(this, Bounds());
}


void
BTool::_DrawDropMark()
{
	BRect area = ToolBarLayout::DropMarkArea(Bounds());
	SetHighColor(ContentColor());
	if (BarOrientation() == B_VERTICAL) {
		FillTriangle(BPoint(area.left + 5, area.top),
			BPoint(area.left + 8, area.top + 3),
			BPoint(area.left + 5, area.top + 6));
	} else {
		FillTriangle(BPoint(area.left + 3, area.top + 1),
			BPoint(area.left + 9, area.top + 1),
			BPoint(area.left + 6, area.top + 4));
	}
}


void
BTool::_AdoptChosenItem(BMenuItem* item)
{
	if (BStringTool* stringTool = dynamic_cast<BStringTool*>(this)) {
		if (stringTool->String()[0] != '\0')
			stringTool->SetString(item->Label());
		else if (ToolTipText() != nullptr && ToolTipText()[0] != '\0')
			SetToolTip(item->Label());
	}
	if (BBitmapTool* bitmapTool = dynamic_cast<BBitmapTool*>(this)) {
		BBitmapMenuItem* bitmapItem = dynamic_cast<BBitmapMenuItem*>(item);
		if (bitmapItem != nullptr && bitmapItem->Bitmap() != nullptr)
			bitmapTool->SetBitmap(new BBitmap(bitmapItem->Bitmap()));
	}
	SetMessage(item->Message() != nullptr
		? new BMessage(*item->Message()) : nullptr);
	// An item without a target of its own sent to this window; so does
	// the tool from now on.
	if (item->Messenger().IsValid())
		SetTarget(item->Messenger());
	else if (Window() != nullptr)
		SetTarget(BMessenger(Window()));
	Invalidate();
}


void BTool::_ReservedTool1() {}
void BTool::_ReservedTool2() {}
void BTool::_ReservedTool3() {}
void BTool::_ReservedTool4() {}
void BTool::_ReservedTool5() {}
void BTool::_ReservedTool6() {}
void BTool::_ReservedTool7() {}
void BTool::_ReservedTool8() {}
void BTool::_ReservedTool9() {}
void BTool::_ReservedTool10() {}

} // namespace Interface
} // namespace Orv
