/*
 * BMenuField draws its label at the left and holds a private BMenuBar, with the menu as its only
 * item, to the right of fDivider. The divider starts at the label width plus a gap. _PlaceBar runs
 * on construction, attach, resize and divider changes, so the bar stays vertically centred and
 * reaches the right edge. Enabling is passed on to the bar.
 */
#include <interface/MenuField.h>

#include <interface/ControlDrawing.h>
#include <interface/Menu.h>
#include <interface/MenuBar.h>
#include <interface/MenuItem.h>

#include <algorithm>
#include <math.h>

using namespace BPrivate;

namespace {

const float kLabelGap = 6;

} // namespace


BMenuField::BMenuField(BRect frame, const char* name, const char* label,
	BMenu* menu, uint32 resizingMode, uint32 flags)
	:
	BView(frame, name, resizingMode, flags | B_FRAME_EVENTS),
	fLabel(label != nullptr ? label : ""),
	fBar(nullptr),
	fMenu(menu),
	fDivider(0),
	fEnabled(true)
{
	// Example: a label 40.3 wide gives ceilf(46.3) = 47. An empty label leaves the divider at 0,
	// so the bar starts at the left edge.
	if (fLabel.Length() > 0)
		fDivider = ceilf(StringWidth(fLabel.String()) + kLabelGap);
	// The placeholder frame and a resizeToFit of false leave the bar's size entirely to _PlaceBar.
	fBar = new BMenuBar(BRect(0, 0, 9, 9), "_mb_", B_FOLLOW_NONE,
		B_ITEMS_IN_ROW, false);
	if (fMenu != nullptr) {
		fBar->AddItem(fMenu);
		// The button shows the marked item's label from the start.
		if (fMenu->IsLabelFromMarked())
			fMenu->SetLabelFromMarked(true);
	}
	AddChild(fBar);
	_PlaceBar();
}


BMenuField::~BMenuField()
{
}


void
BMenuField::AttachedToWindow()
{
	// The parent's background is used for both view and low colour, so the label's surroundings
	// and the text background blend with it.
	rgb_color background = parent_background(this);
	SetViewColor(background);
	SetLowColor(background);
	BView::AttachedToWindow();
	_PlaceBar();
}


void
BMenuField::Draw(BRect /*updateRect*/)
{
	if (fLabel.Length() == 0)
		return;
	rgb_color text = ui_color(B_PANEL_TEXT_COLOR);
	if (!fEnabled)
		text = mix_color(text, ViewColor(), 0.55f);
	SetHighColor(text);
	DrawString(fLabel.String(), BPoint(0, centered_baseline(this,
		Bounds())));
}


void
BMenuField::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	_PlaceBar();
}


BMenu*
BMenuField::Menu() const
{
	return fMenu;
}


BMenuItem*
BMenuField::MenuItem() const
{
	// The bar's first item is the one AddItem(fMenu) made to wrap the menu.
	return fBar->ItemAt(0);
}


BMenuBar*
BMenuField::MenuBar() const
{
	return fBar;
}


void
BMenuField::SetLabel(const char* label)
{
	fLabel = label != nullptr ? label : "";
	Invalidate();
}


const char*
BMenuField::Label() const
{
	return fLabel.String();
}


void
BMenuField::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	fBar->SetEnabled(enabled);
	Invalidate();
}


bool
BMenuField::IsEnabled() const
{
	return fEnabled;
}


void
BMenuField::SetDivider(float position)
{
	// The divider is floored to a whole pixel before the bar is moved.
	fDivider = floorf(position);
	_PlaceBar();
	Invalidate();
}


float
BMenuField::Divider() const
{
	return fDivider;
}


void
BMenuField::_PlaceBar()
{
	float width, height;
	fBar->GetPreferredSize(&width, &height);
	BRect bounds = Bounds();
	// Example: bounds height 23 (24 pixels) and preferred height 20 give top = floor(4 / 2) = 2
	// and a resize to 19, so the bar is 20 pixels tall. A taller preferred height is clipped to
	// the field's height.
	height = std::min(height, bounds.Height() + 1);
	float top = floorf((bounds.Height() + 1 - height) / 2);
	fBar->MoveTo(fDivider, top);
	// When the divider lies past the right edge, the width is clamped at 0.
	fBar->ResizeTo(std::max(0.0f, bounds.right - fDivider), height - 1);
}
