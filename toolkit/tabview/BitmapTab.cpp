/*
 * Draws a string tab with a bitmap at its left, moves the label to the right of the bitmap and
 * widens the measured size to make room for it. The tab owns the bitmap and deletes it when the
 * tab is destroyed or when SetBitmap replaces it. SwapBitmap returns the old bitmap to the caller
 * instead. A replacement marks the tab dirty and calls InvalidateTab, so the header measures the
 * tab and lays the tabs out again.
 */
#include <toolkit/tabview/BitmapTab.h>

#include <interface/Bitmap.h>
#include <interface/View.h>

#include <algorithm>

namespace Orv {
namespace Experimental {
namespace Interface {

namespace {

// Where the bitmap sits in the tab, from the frame's left-top.
const float kBitmapLeft = 7;
const float kBitmapTop = 3;
// Room the bitmap takes beyond its width, and keeps above and below it.
const float kBitmapPadding = 14;
const float kBitmapVerticalPadding = 6;


BBitmap*
copy_of(const BBitmap* bitmap)
{
	return bitmap != nullptr ? new BBitmap(bitmap) : nullptr;
}

} // namespace


BitmapTab::BitmapTab(BBitmap* bitmap, const BString& label, BView* target)
	:
	BStringTab(label, target),
	fBitmap(bitmap)
{
}


BitmapTab::BitmapTab(BView* target, BBitmap* bitmap, const BString& label)
	:
	BStringTab(target, label),
	fBitmap(bitmap)
{
}


// The copy gets its own bitmap, so deleting one tab never frees the other tab's bitmap.
BitmapTab::BitmapTab(const BitmapTab& other)
	:
	BStringTab(other.GetLabel(), nullptr),
	fBitmap(copy_of(other.fBitmap))
{
}


BitmapTab::~BitmapTab()
{
	delete fBitmap;
}


void
BitmapTab::DrawTab(BView& view, const BRect& frame, tab_position position,
	tab_orientation orientation, draw_state state)
{
	BStringTab::DrawTab(view, frame, position, orientation, state);
	// Right-facing tabs get no bitmap, because the string tab draws nothing for that orientation.
	if (fBitmap == nullptr || orientation == toRight)
		return;
	view.PushState();
	view.SetDrawingMode(B_OP_ALPHA);
	view.SetBlendingMode(B_PIXEL_ALPHA, B_ALPHA_OVERLAY);
	view.DrawBitmap(fBitmap, BPoint(frame.left + kBitmapLeft,
		frame.top + kBitmapTop));
	view.PopState();
}


void
BitmapTab::DrawLabel(BView& view, const BRect& frame, tab_position position,
	tab_orientation orientation, draw_state state)
{
	BRect rest = frame;
	if (fBitmap != nullptr)
		rest.left += fBitmap->Bounds().Width() + kBitmapPadding;
	BStringTab::DrawLabel(view, rest, position, orientation, state);
}


void
BitmapTab::GetContentSize(const BView& view, BRect& size)
{
	BStringTab::GetContentSize(view, size);
	size = ContentSize(size, fBitmap != nullptr ? fBitmap->Bounds() : BRect());
}


BBitmap*
BitmapTab::SwapBitmap(BBitmap* bitmap)
{
	BBitmap* previous = fBitmap;
	// Swapping in the current bitmap returns null, so a caller that deletes the result never frees
	// the bitmap still in use.
	if (bitmap == previous)
		return nullptr;
	fBitmap = bitmap;
	SetDirty(true);
	InvalidateTab();
	return previous;
}


void
BitmapTab::SetBitmap(BBitmap* bitmap)
{
	delete SwapBitmap(bitmap);
}


const BBitmap*
BitmapTab::GetBitmap() const
{
	return fBitmap;
}


BRect
BitmapTab::ContentSize(BRect labelSize, BRect bitmapBounds)
{
	// GetContentSize passes an invalid rectangle when there is no bitmap, and the label size is
	// then left as it is.
	if (!bitmapBounds.IsValid())
		return labelSize;
	BRect size = labelSize;
	// Example: a label of 0,0,60,27 with bitmap bounds 0,0,15,15 keeps bottom at max(27, 0+15+6) =
	// 27, and right becomes 60+15+14 = 89.
	size.bottom = std::max(size.bottom,
		size.top + bitmapBounds.Height() + kBitmapVerticalPadding);
	size.right += bitmapBounds.Width() + kBitmapPadding;
	return size;
}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
