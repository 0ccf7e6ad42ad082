/*
 * Shows a bold label and, beside it, a child BStringView holding the value. Draw paints the label
 * between x 0 and the divider. _PlaceValue moves the value view to the divider and lowers it by
 * the rounded difference of the two baselines. _ResizeToPreferredSize then fits the whole view to
 * GetPreferredSize. Setters that change the label, value, font or divider redo these steps and
 * invalidate. The value view's name is kept equal to its text, and archiving uses that name to
 * find the view again.
 */
#include <toolkit/TextField.h>

#include "BaselineRounding.h"

#include <support/Archivable.h>

#include <algorithm>
#include <math.h>

namespace Orv {
namespace Experimental {
namespace Interface {

namespace {

// Instantiate checks archives against this name, and it is registered under it below.
const char* const kClassName = "Orv::Experimental::Interface::BTextField";

// As for the string view: programs carry the toolkit linked in, where
// instantiate_object() finds classes only when they are registered.
const bool kRegistered = register_instantiation_func(kClassName,
	&BTextField::Instantiate) == B_OK;


//! The plain height and the baseline offset of a font.
void
GetLineMetrics(const BView* view, float* height, float* baseline)
{
	font_height metrics;
	view->GetFontHeight(&metrics);
	// The height leaves out leading, while the baseline offset adds half of it below the ascent.
	if (height != nullptr)
		*height = metrics.ascent + metrics.descent;
	if (baseline != nullptr)
		*baseline = metrics.ascent + metrics.leading / 2;
}

} // namespace


BTextField::BTextField(BRect frame, BString name, BString label,
	BString value, uint32 resizingMode, uint32 flags)
	:
	BView(frame, name.String(), resizingMode, flags | B_WILL_DRAW),
	fDivider(0),
	fLabel(label),
	fValueView(nullptr),
	fAlignment(B_ALIGN_LEFT)
{
	BView::SetFont(be_bold_font);
	// The value view has to exist first, because _PlaceValue and _ResizeToPreferredSize both
	// dereference fValueView.
	_InitValueView(value);
	_PlaceValue();
	_ResizeToPreferredSize();
}


BTextField::BTextField(BMessage* archive)
	:
	BView(archive),
	fDivider(0),
	fValueView(nullptr),
	fAlignment(B_ALIGN_LEFT)
{
	(void)kRegistered;
	SetFlags(Flags() | B_WILL_DRAW);
	BView::SetFont(be_bold_font);
	float divider;
	// Only a finite, positive divider is taken. Otherwise fDivider stays 0, which means the
	// divider follows the label's width.
	if (archive != nullptr && archive->FindFloat("_divider", &divider) == B_OK
			&& isfinite(divider) && divider > 0)
		fDivider = divider;
	const char* text;
	if (archive != nullptr && archive->FindString("_label", &text) == B_OK)
		fLabel = text;
	BString value;
	if (archive != nullptr && archive->FindString("_value_", &text) == B_OK)
		value = text;
	// The value view came back as a child when the archive was deep.
	for (int32 i = 0; i < CountChildren() && fValueView == nullptr; i++) {
		// A deep archive brings the value view back as a child, and it is recognised by its name
		// matching the archived value.
		BStringView* child = dynamic_cast<BStringView*>(ChildAt(i));
		if (child != nullptr && value == child->Name())
			fValueView = child;
	}
	// With a shallow archive there is no such child, so a new one is made.
	if (fValueView == nullptr)
		_InitValueView(value);
	// The view is not resized here, so the frame stays as BView(archive) restored it.
	_PlaceValue();
}


BTextField::~BTextField()
{
}


status_t
BTextField::Archive(BMessage* into, bool deep) const
{
	status_t status = BView::Archive(into, deep);
	if (status == B_OK)
		status = into->AddFloat("_divider", fDivider);
	if (status == B_OK && !fLabel.IsEmpty())
		status = into->AddString("_label", fLabel.String());
	// The name is stored because SetValue keeps it equal to the text, and the archive constructor
	// reads it back as "_value_".
	if (status == B_OK)
		status = into->AddString("_value_", fValueView->Name());
	return status;
}


BArchivable*
BTextField::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, kClassName))
		return nullptr;
	return new BTextField(archive);
}


void
BTextField::SetLabel(BString label)
{
	if (label == fLabel)
		return;
	fLabel = label;
	_PlaceValue();
	_ResizeToPreferredSize();
	Invalidate();
}


BString
BTextField::GetLabel() const
{
	return fLabel;
}


void
BTextField::SetValue(BString value)
{
	if (value == fValueView->GetText())
		return;
	// The width is the text width rounded up plus 5, and the height is kept. Example: 37.2 gives
	// 43.
	fValueView->ResizeTo(ceilf(fValueView->StringWidth(value.String())) + 5,
		fValueView->Bounds().Height());
	fValueView->SetText(value);
	// This keeps the name equal to the text, so a deep archive can find the view again.
	fValueView->SetName(value.String());
	_ResizeToPreferredSize();
	Invalidate();
}


BString
BTextField::GetValue() const
{
	return fValueView->GetText();
}


BStringView*
BTextField::Value() const
{
	return fValueView;
}


void
BTextField::SetDivider(float divider)
{
	// NaN, infinite or negative values become 0, which goes back to the label-width divider.
	if (!isfinite(divider) || divider < 0)
		divider = 0;
	if (divider == fDivider)
		return;
	fDivider = divider;
	_PlaceValue();
	// Only the width changes, to divider plus value width. The height is kept.
	ResizeTo(_Divider() + fValueView->Bounds().Width(), Bounds().Height());
	Invalidate();
}


float
BTextField::GetDivider() const
{
	return fDivider;
}


void
BTextField::SetAlignment(alignment align)
{
	if (align == fAlignment)
		return;
	fAlignment = align;
	Invalidate();
}


alignment
BTextField::Alignment() const
{
	return fAlignment;
}


void
BTextField::SetFont(const BFont* font, uint32 mask)
{
	BView::SetFont(font, mask);
	// A new label font moves the label's baseline, so the value is placed again. The view's size
	// is left as it is.
	_PlaceValue();
	Invalidate();
}


void
BTextField::GetPreferredSize(float* width, float* height)
{
	float valueWidth;
	float valueHeight;
	fValueView->GetPreferredSize(&valueWidth, &valueHeight);
	font_height label;
	GetFontHeight(&label);
	// From the divider in effect: a divider set past the label's end
	// would otherwise cut the value's end off.
	if (width != nullptr)
		*width = _Divider() + valueWidth;
	// The height is the larger of two things: the value's bottom (its top offset plus its
	// preferred height) and the label's full line, leading included.
	if (height != nullptr) {
		*height = std::max(fValueView->Frame().top + valueHeight,
			label.ascent + label.descent + label.leading);
	}
}


void
BTextField::ResizeToPreferred()
{
	fValueView->ResizeToPreferred();
	// This fixes the divider at the current label width, so later label changes no longer move the
	// value. An empty label gives 0, which leaves the divider automatic.
	fDivider = ceilf(_LabelWidth());
	_PlaceValue();
	_ResizeToPreferredSize();
}


void
BTextField::Draw(BRect /*updateRect*/)
{
	float labelOffset;
	float valueOffset;
	_GetBaselineOffsets(&labelOffset, &valueOffset);
	// The value view draws its text on a whole pixel; the label joins it.
	float baseline = roundf(std::max(labelOffset, valueOffset));
	float divider = _Divider();
	float width = _LabelWidth();
	float x = 0;
	// Right alignment ends the label at the divider. Centre floors half the slack, so divider 80
	// and width 50 give x 15. Left starts at 0.
	if (fAlignment == B_ALIGN_RIGHT)
		x = divider - width;
	else if (fAlignment == B_ALIGN_CENTER)
		x = floorf((divider - width) / 2);
	DrawString(fLabel.String(), BPoint(x, baseline));
}


void
BTextField::AttachedToWindow()
{
	BView::AttachedToWindow();
	rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
	rgb_color text = ui_color(B_PANEL_TEXT_COLOR);
	// The value view gets the same colours, so its background blends with the label's.
	for (BView* view : { (BView*)this, (BView*)fValueView }) {
		view->SetViewColor(panel);
		view->SetLowColor(panel);
		view->SetHighColor(text);
	}
	_PlaceValue();
}


void
BTextField::_InitValueView(const BString& value)
{
	fValueView = new BStringView(BRect(0, 0, 0, 0), value, value, nullptr,
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	float height;
	fValueView->GetPreferredSize(nullptr, &height);
	fValueView->ResizeTo(ceilf(fValueView->StringWidth(value.String())) + 5,
		height);
	AddChild(fValueView);
}


// When fDivider is 0, a label 47.3 wide gives a divider of 48.
float
BTextField::_Divider() const
{
	// The label's width, rounded up, keeps the value on whole pixels.
	return fDivider > 0 ? fDivider : ceilf(_LabelWidth());
}


float
BTextField::_LabelWidth() const
{
	return StringWidth(fLabel.String());
}


void
BTextField::_GetBaselineOffsets(float* label, float* value) const
{
	GetLineMetrics(this, nullptr, label);
	GetLineMetrics(fValueView, nullptr, value);
}


void
BTextField::_PlaceValue()
{
	float labelHeight;
	float labelOffset;
	float valueHeight;
	float valueOffset;
	GetLineMetrics(this, &labelHeight, &labelOffset);
	GetLineMetrics(fValueView, &valueHeight, &valueOffset);
	float y = 0;
	// The value is lowered only when the label's baseline sits deeper. Example: offsets 12.6 and
	// 10.1 give a drop of 2.5, which becomes 2 or 3 by the font heights.
	if (labelOffset > valueOffset) {
		y = Private::RoundBaselineDrop(labelOffset - valueOffset, valueHeight,
			labelHeight);
	}
	fValueView->MoveTo(_Divider(), y);
}


void
BTextField::_ResizeToPreferredSize()
{
	float width;
	float height;
	// GetPreferredSize reads the value view's top, so _PlaceValue must run before this for the
	// height to be right.
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
