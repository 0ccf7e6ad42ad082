/*
 * Draws text wrapped to the view's width and makes passages of it clickable. _PopulateLines()
 * wraps fText into fLines and records the width it used in fWrapWidth. It then recomputes every
 * click item's segments, since they depend on the lines. Draw(), ResizeToPreferred() and
 * FrameResized() rewrap only when the bounds' width differs from fWrapWidth. Mouse handling keeps
 * fHoveredItem, a 1-based item index with 0 for none, and fPressed, and a release over the pressed
 * item invokes it. Items without a valid target of their own take the control's messenger whenever
 * a target is set or the view is attached.
 */
#include <toolkit/StringView.h>

#include "ClickSegments.h"
#include "TextMeasurer.h"

#include <interface/Cursor.h>
#include <interface/Window.h>
#include <support/Archivable.h>

#include <algorithm>
#include <math.h>

namespace Orv {
namespace Experimental {
namespace Interface {

using Private::CalculateClickSegments;
using Private::FontMeasurer;
using Private::LineLeft;

namespace {

const char* const kClassName = "Orv::Experimental::Interface::BStringView";

// The toolkit is linked into each program, where instantiate_object()
// cannot look its classes up by symbol: they are registered instead.
const bool kRegistered = register_instantiation_func(kClassName,
	&BStringView::Instantiate) == B_OK;


// Reads "_align" back; only right and centre are kept, and a missing field or any other value
// gives left.
alignment
ArchivedAlignment(BMessage* archive)
{
	int32 value = B_ALIGN_LEFT;
	if (archive == nullptr || archive->FindInt32("_align", &value) != B_OK)
		return B_ALIGN_LEFT;
	switch (value) {
		case B_ALIGN_RIGHT:
		case B_ALIGN_CENTER:
			return (alignment)value;
		default:
			return B_ALIGN_LEFT;
	}
}

} // namespace


// B_FRAME_EVENTS brings FrameResized(), which rewraps the text, and B_WILL_DRAW brings Draw().
BStringView::BStringView(BRect frame, BString name, BString text,
	BMessage* message, uint32 resizingMode, uint32 flags)
	:
	BControl(frame, name.String(), "", message, resizingMode,
		flags | B_WILL_DRAW | B_FRAME_EVENTS),
	fAlignment(B_ALIGN_LEFT),
	fHoveredItem(0),
	fPressed(false),
	fWrapWidth(0)
{
	SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
	SetText(text);
}


BStringView::BStringView(BMessage* archive)
	:
	BControl(archive),
	fAlignment(ArchivedAlignment(archive)),
	fHoveredItem(0),
	fPressed(false),
	fWrapWidth(0)
{
	(void)kRegistered;
	// The flags are added again, since the archived flags may lack them.
	SetFlags(Flags() | B_WILL_DRAW | B_FRAME_EVENTS);
	SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
	const char* text;
	if (archive != nullptr && archive->FindString("_text", &text) == B_OK)
		SetText(text);
}


BStringView::~BStringView()
{
}


status_t
BStringView::Archive(BMessage* into, bool deep) const
{
	status_t status = BControl::Archive(into, deep);
	// An empty text is not archived; the archive constructor then keeps its empty default.
	if (status == B_OK && !fText.IsEmpty())
		status = into->AddString("_text", fText.String());
	if (status == B_OK)
		status = into->AddInt32("_align", (int32)fAlignment);
	return status;
}


BArchivable*
BStringView::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, kClassName))
		return nullptr;
	return new BStringView(archive);
}


void
BStringView::SetText(BString text)
{
	// An unchanged text costs no rewrap and no redraw.
	if (text == fText)
		return;
	fText = text;
	_PopulateLines();
	Invalidate();
}


BString
BStringView::GetText() const
{
	return fText;
}


void
BStringView::SetAlignment(alignment align)
{
	if (align == fAlignment)
		return;
	fAlignment = align;
	// The lines stay as they are, but the click rectangles move with the alignment.
	_CalculateClickItems();
	Invalidate();
}


alignment
BStringView::Alignment() const
{
	return fAlignment;
}


int32
BStringView::SetClickText(BString text, const BMessage& message)
{
	// Without a target yet the item waits for the control's.
	return _AddClickItem(text, message, Messenger());
}


int32
BStringView::SetClickText(BString text, const BHandler& target,
	const BMessage& message)
{
	return _AddClickItem(text, message, BMessenger(&target));
}


status_t
BStringView::SetTarget(const BHandler* handler, const BLooper* looper)
{
	status_t status = BControl::SetTarget(handler, looper);
	// Items that already have a valid target keep it; the others get the control's new messenger.
	_GiveTargetToItems();
	return status;
}


status_t
BStringView::SetTarget(BMessenger messenger)
{
	status_t status = BControl::SetTarget(messenger);
	_GiveTargetToItems();
	return status;
}


void
BStringView::SetFont(const BFont* font, uint32 mask)
{
	BControl::SetFont(font, mask);
	// A new font changes the text's widths, so the lines are wrapped again.
	_PopulateLines();
	Invalidate();
}


// Rewraps at the current bounds' width first. The width is the widest line rounded up, and the
// height is lines × line height, e.g. 3 × 15 = 45.
void
BStringView::GetPreferredSize(float* width, float* height)
{
	_PopulateLines();
	float widest = 0;
	for (int32 i = 0; i < fLines.CountLines(); i++)
		widest = std::max(widest,
			StringWidth(fLines.lines.ItemAt(i).String()));
	if (width != nullptr)
		*width = ceilf(widest);
	if (height != nullptr)
		*height = fLines.CountLines() * _LineHeight();
}


void
BStringView::ResizeToPreferred()
{
	BControl::ResizeToPreferred();
	// Without a window no FrameResized() comes to lay the text out anew.
	if (Bounds().Width() != fWrapWidth)
		_PopulateLines();
}


void
BStringView::Draw(BRect /*updateRect*/)
{
	if (Bounds().Width() != fWrapWidth)
		_PopulateLines();
	float width = Bounds().Width();
	float lineHeight = _LineHeight();
	for (int32 i = 0; i < fLines.CountLines(); i++) {
		const BString& line = fLines.lines.ItemAt(i);
		DrawString(line.String(), BPoint(
			LineLeft(fAlignment, width, StringWidth(line.String())),
			_Baseline(i * lineHeight)));
	}
	if (fClickItems.CountItems() == 0)
		return;

	rgb_color text = HighColor();
	for (uint32 i = 0; i < fClickItems.CountItems(); i++) {
		// fHoveredItem counts from 1, so index i is compared with i + 1.
		bool pressed = fPressed && (int32)i + 1 == fHoveredItem;
		rgb_color color = pressed ? PressedLinkColor() : LinkColor();
		for (const ClickItem::UIData* segment
				= fClickItems.ItemAt(i).Segments();
				segment != nullptr; segment = segment->Next()) {
			BRect frame = segment->Frame();
			// The line's own glyphs go first, so that the link's colour
			// does not mix with them at the antialiased edges.
			FillRect(BRect(roundf(frame.left), roundf(frame.top),
				roundf(frame.right) - 1, roundf(frame.bottom) - 1),
				B_SOLID_LOW);
			float baseline = _Baseline(frame.top);
			SetHighColor(color);
			DrawString(segment->Text().String(),
				BPoint(frame.left, baseline));
			StrokeLine(BPoint(frame.left, baseline + 1),
				BPoint(frame.right, baseline + 1));
		}
	}
	SetHighColor(text);
}


void
BStringView::MouseDown(BPoint where)
{
	if (!IsEnabled())
		return;
	int32 item = _ItemAt(where);
	_SetHovered(item);
	fPressed = item != 0;
	if (fPressed)
		_InvalidateItem(item);
}


void
BStringView::MouseMoved(BPoint where, uint32 transit,
	const BMessage* dragMessage)
{
	// A disabled view's links are plain text.
	bool inside = transit == B_ENTERED_VIEW || transit == B_INSIDE_VIEW;
	_SetHovered(inside && IsEnabled() ? _ItemAt(where) : 0);
	BControl::MouseMoved(where, transit, dragMessage);
}


void
BStringView::MouseUp(BPoint where)
{
	bool pressed = fPressed;
	fPressed = false;
	// Only a press that began on an item and ends over that same item invokes it; fPressed is
	// cleared first, so the redraw shows the item released.
	if (!pressed || fHoveredItem == 0 || _ItemAt(where) != fHoveredItem)
		return;
	_InvalidateItem(fHoveredItem);
	// fHoveredItem − 1 turns the 1-based hover index into the list index.
	fClickItems.EditItemAt(fHoveredItem - 1).Invoke();
}


void
BStringView::AttachedToWindow()
{
	BControl::AttachedToWindow();
	SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
	_GiveTargetToItems();
}


void
BStringView::FrameResized(float width, float height)
{
	// Only a change of width alters the wrapping; a height change alone keeps the lines.
	if (Bounds().Width() != fWrapWidth) {
		_PopulateLines();
		Invalidate();
	}
	BControl::FrameResized(width, height);
}


int32
BStringView::CountLines() const
{
	return fLines.CountLines();
}


BString
BStringView::LineAt(int32 index) const
{
	// An index out of range gives an empty string, while LineOffsetAt() gives −1.
	if (index < 0 || index >= fLines.CountLines())
		return BString();
	return fLines.lines.ItemAt(index);
}


int32
BStringView::LineOffsetAt(int32 index) const
{
	if (index < 0 || index >= fLines.CountLines())
		return -1;
	return fLines.offsets[index];
}


int32
BStringView::CountClickItems() const
{
	return (int32)fClickItems.CountItems();
}


const BStringView::ClickItem&
BStringView::ClickItemAt(int32 index) const
{
	return fClickItems.ItemAt((uint32)index);
}


int32
BStringView::HoveredItem() const
{
	return fHoveredItem;
}


bool
BStringView::IsPressed() const
{
	return fPressed;
}


const BCursor*
BStringView::LinkCursor()
{
	// One cursor, made on the first call and shared by every view.
	static const BCursor sLinkCursor(B_CURSOR_ID_FOLLOW_LINK);
	return &sLinkCursor;
}


rgb_color
BStringView::LinkColor()
{
	return ui_color(B_LINK_TEXT_COLOR);
}


rgb_color
BStringView::PressedLinkColor()
{
	// 128 of 255 mixes the link colour about halfway into the panel background.
	return mix_color(LinkColor(), ui_color(B_PANEL_BACKGROUND_COLOR), 128);
}


int32
BStringView::_AddClickItem(const BString& text, const BMessage& message,
	const BMessenger& target)
{
	// Returns −1 when the text is empty, does not occur in fText, or cannot be added; returns 0
	// otherwise. Only its first occurrence is ever placed.
	if (text.IsEmpty() || fText.FindFirst(text) < 0)
		return -1;
	// A message with `what` 0 is replaced by the control's own message when the control has one.
	bool ownMessage = message.what != 0 || Message() == nullptr;
	if (fClickItems.AddItem(ClickItem(text,
			ownMessage ? message : *Message(), target)) != B_OK)
		return -1;
	_CalculateClickItems();
	// The new item is last, so its 1-based index equals the count.
	_InvalidateItem((int32)fClickItems.CountItems());
	return 0;
}


void
BStringView::_GiveTargetToItems()
{
	BMessenger target = Messenger();
	for (uint32 i = 0; i < fClickItems.CountItems(); i++) {
		if (!fClickItems.ItemAt(i).Target().IsValid())
			fClickItems.EditItemAt(i).SetTarget(target);
	}
}


void
BStringView::_PopulateLines()
{
	BFont font;
	GetFont(&font);
	// Recorded so that later width comparisons can skip rewrapping when nothing changed.
	fWrapWidth = Bounds().Width();
	Private::PopulateLines(fText, fWrapWidth, FontMeasurer(font), &fLines);
	_CalculateClickItems();
}


void
BStringView::_CalculateClickItems()
{
	BFont font;
	GetFont(&font);
	FontMeasurer measurer(font);
	for (uint32 i = 0; i < fClickItems.CountItems(); i++) {
		ClickItem& item = fClickItems.EditItemAt(i);
		// First occurrence only; a text that no longer occurs gets no segments, so it is neither
		// drawn as a link nor hit.
		int32 offset = fText.FindFirst(item.Text());
		if (offset < 0) {
			item.SetSegments(std::vector<Private::ClickSegment>());
			continue;
		}
		item.SetSegments(CalculateClickSegments(fLines, offset,
			item.Text().Length(), fAlignment, fWrapWidth, _LineHeight(),
			measurer));
	}
}


float
BStringView::_LineHeight() const
{
	font_height height;
	GetFontHeight(&height);
	return height.ascent + height.descent + height.leading;
}


float
BStringView::_Baseline(float lineTop) const
{
	// Half the leading goes above the glyphs: a top of 15, ascent 10 and leading 2 give a baseline
	// of 26.
	font_height height;
	GetFontHeight(&height);
	// On a whole pixel, so that text and underline stay sharp.
	return roundf(lineTop + height.ascent + height.leading / 2);
}


int32
BStringView::_ItemAt(BPoint where) const
{
	// The item added last wins where items overlap.
	for (uint32 i = fClickItems.CountItems(); i > 0; i--) {
		// Returns the 1-based index, leaving 0 free to mean no item.
		if (fClickItems.ItemAt(i - 1).Contains(where))
			return (int32)i;
	}
	return 0;
}


void
BStringView::_SetHovered(int32 item)
{
	if (item == fHoveredItem)
		return;
	// Both the item losing the hover and the one gaining it are redrawn.
	SetViewCursor(item != 0 ? LinkCursor() : B_CURSOR_SYSTEM_DEFAULT);
	_InvalidateItem(fHoveredItem);
	_InvalidateItem(item);
	fHoveredItem = item;
}


void
BStringView::_InvalidateItem(int32 item)
{
	// 0 and indexes out of range do nothing, so callers may pass the "none" value freely.
	if (item > 0 && item <= (int32)fClickItems.CountItems())
		fClickItems.ItemAt((uint32)item - 1).Invalidate(*this);
}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
