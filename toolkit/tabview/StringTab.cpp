#include <toolkit/tabview/StringTab.h>

#include <interface/Font.h>
#include <interface/View.h>
#include <orvane/Widget.h>
#include <support/Debug.h>

#include <math.h>

using Orv::Interface::Widget;
namespace OI = Orv::Interface;

namespace Orv {
namespace Experimental {
namespace Interface {

namespace {

// Room around the label inside the tab, on each side.
const float kLabelPadding = 7;
// The tab's face runs this far beyond its frame on the side of the pages,
// where the header's edge cuts it: that side shows no rounded corners.
const float kJoinExtension = 8;
const float kCornerRadius = 4;
// Focus marker: its distance from the tab's ends, and from its bottom.
const float kMarkerInset = 7;
const float kMarkerLift = 6;
const float kBottomMarkerLift = 5;

// The parts each orientation draws: all but the side joining the pages.
const uint32 kLeftTabParts = OI::kWidgetAllParts & ~(OI::kWidgetTopRight
	| OI::kWidgetRight | OI::kWidgetBottomRight);
const uint32 kTopTabParts = OI::kWidgetAllParts & ~(OI::kWidgetBottomRight
	| OI::kWidgetBottom | OI::kWidgetBottomLeft);
const uint32 kBottomTabParts = OI::kWidgetAllParts & ~(OI::kWidgetTopLeft
	| OI::kWidgetTop | OI::kWidgetTopRight);

// How far (of 255) the colours of the looks are mixed.
const uint8 kBorderSoftening = 200;
const uint8 kUnselectedBorderFade = 220;
const uint8 kHoverTint = 180;
const uint8 kShineMix = 128;
const uint8 kDisabledLabelFade = 140;
const float kTopGradientStop = 0.4f;
const float kBottomGradientStart = 0.5f;

} // namespace


BStringTab::BStringTab(const BString& label, BView* target)
	:
	BTab(target),
	fLabel(label)
{
}


BStringTab::BStringTab(BView* target, const BString& label)
	:
	BTab(target),
	fLabel(label)
{
	if (fLabel.IsEmpty() && target != nullptr)
		fLabel = target->Name();
}


BStringTab::~BStringTab()
{
}


void
BStringTab::DrawTab(BView& view, const BRect& frame, tab_position position,
	tab_orientation orientation, draw_state state)
{
	rgb_color controlBackground = ui_color(B_CONTROL_BACKGROUND_COLOR);
	rgb_color border = mix_color(ui_color(B_CONTROL_BORDER_COLOR),
		view.ViewColor(), kBorderSoftening);
	rgb_color face = ui_color(B_PANEL_BACKGROUND_COLOR);
	BFont font(be_bold_font);

	Widget widget;
	if (!IsSelected()) {
		font = *be_plain_font;
		border = mix_color(border, controlBackground, kUnselectedBorderFade);
		if (state == drawHover)
			face = mix_color(face, controlBackground, kHoverTint);
		else {
			face = controlBackground;
			widget.SetFaceType(OI::kFaceGlossy);
		}
	}
	widget.SetBorderColor(border);
	widget.SetFaceColor(face);
	rgb_color shine = mix_color(face, ui_color(B_SHINE_COLOR), kShineMix);
	widget.SetGradientColors(shine, face);
	widget.SetCornerRadius(kCornerRadius);
	widget.SetEnabled(IsEnabled());

	// The face ends in the page's colour where it meets the pages: at
	// the frame's edge, not at the end of the extension beyond it.
	BRect shape = frame;
	switch (orientation) {
		case toLeft:
			shape.right += kJoinExtension;
			widget.SetPartsMask(kLeftTabParts);
			widget.SetGradientDirection(OI::kGradientLeftToRight);
			widget.SetGradientStop(frame.Width() / shape.Width());
			break;
		case toTop:
			shape.bottom += kJoinExtension;
			widget.SetPartsMask(kTopTabParts);
			widget.SetShadow(false);
			widget.SetGradientStop(kTopGradientStop);
			break;
		case toBottom:
			shape.top -= kJoinExtension;
			widget.SetPartsMask(kBottomTabParts);
			widget.SetGradientStart(kBottomGradientStart);
			widget.SetGradientStop(frame.Height() / shape.Height());
			widget.SetGradientDirection(OI::kGradientBottomToTop);
			break;
		default:
			debugger("\n\n\tTabOrientation not supported: toRight\n\n");
			return;
	}

	view.PushState();
	view.SetDrawingMode(B_OP_OVER);
	widget.Draw(&view, shape);
	view.SetHighColor(border);
	view.SetFont(&font);
	if (!fLabel.IsEmpty())
		DrawLabel(view, frame, position, orientation, state);
	if (IsFocused())
		DrawFocusMarker(view, frame, position, orientation, state);
	view.PopState();
}


void
BStringTab::DrawFocusMarker(BView& view, const BRect& frame,
	tab_position /*position*/, tab_orientation orientation,
	draw_state /*state*/)
{
	float y = frame.bottom
		- (orientation == toBottom ? kBottomMarkerLift : kMarkerLift);
	view.PushState();
	view.SetPenSize(1);
	view.SetHighColor(ui_color(B_KEYBOARD_NAVIGATION_COLOR));
	view.StrokeLine(BPoint(frame.left + kMarkerInset, y),
		BPoint(frame.right - kMarkerInset, y));
	view.PopState();
}


void
BStringTab::GetContentSize(const BView& /*view*/, BRect& size)
{
	size = LabelSize(fLabel);
}


void
BStringTab::DrawLabel(BView& view, const BRect& frame,
	tab_position /*position*/, tab_orientation /*orientation*/,
	draw_state /*state*/)
{
	font_height height;
	view.GetFontHeight(&height);
	float textHeight = height.ascent + height.descent + height.leading;
	float baseline = frame.top + 1 + height.leading + height.ascent
		+ (frame.Height() - textHeight) / 2;
	float x = frame.left
		+ (frame.Width() - view.StringWidth(fLabel.String())) / 2;

	rgb_color text = ui_color(IsSelected()
		? B_PANEL_TEXT_COLOR : B_CONTROL_TEXT_COLOR);
	if (!IsEnabled()) {
		text = mix_color(text, ui_color(B_PANEL_BACKGROUND_COLOR),
			kDisabledLabelFade);
	}
	view.SetHighColor(text);
	view.DrawString(fLabel.String(), BPoint(roundf(x), roundf(baseline)));
}


const BString&
BStringTab::GetLabel() const
{
	return fLabel;
}


void
BStringTab::SetLabel(const BString& label)
{
	if (label == fLabel)
		return;
	fLabel = label;
	SetDirty(true);
	InvalidateTab();
}


BRect
BStringTab::LabelSize(const BString& label)
{
	font_height height;
	be_bold_font->GetHeight(&height);
	float width = ceilf(be_bold_font->StringWidth(label.String())
		+ 2 * kLabelPadding);
	float textHeight = ceilf(height.ascent + height.descent + height.leading
		+ 2 * kLabelPadding);
	return BRect(0, 0, width, textHeight);
}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
