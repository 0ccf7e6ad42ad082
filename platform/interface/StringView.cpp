/*
 * Shows one line of read-only text, aligned left, right or centred inside the bounds, with its
 * baseline centred vertically. AttachedToWindow adopts the parent's background as both view and
 * low colour. SetText and SetAlignment redraw only when the value really changes.
 */
#include <interface/StringView.h>

#include <interface/ControlDrawing.h>

#include <math.h>

using namespace BPrivate;

BStringView::BStringView(BRect frame, const char* name, const char* text,
	uint32 resizingMode, uint32 flags)
	:
	BView(frame, name, resizingMode, flags),
	fText(text != nullptr ? text : ""),
	fAlignment(B_ALIGN_LEFT)
{
	SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
}


BStringView::~BStringView()
{
}


void
BStringView::AttachedToWindow()
{
	rgb_color background = parent_background(this);
	SetViewColor(background);
	SetLowColor(background);
	BView::AttachedToWindow();
}


void
BStringView::Draw(BRect /*updateRect*/)
{
	BRect bounds = Bounds();
	float width = StringWidth(fText.String());
	float x = bounds.left;
	if (fAlignment == B_ALIGN_RIGHT)
		x = bounds.right + 1 - width;
	else if (fAlignment == B_ALIGN_CENTER)
		x = floorf(bounds.left + (bounds.Width() + 1 - width) / 2);
	DrawString(fText.String(), BPoint(x, centered_baseline(this, bounds)));
}


void
BStringView::GetPreferredSize(float* width, float* height)
{
	if (width != nullptr)
		*width = ceilf(StringWidth(fText.String()));
	if (height != nullptr)
		*height = line_height(this);
}


void
BStringView::SetText(const char* text)
{
	BString newText(text != nullptr ? text : "");
	if (newText == fText)
		return;
	fText = newText;
	Invalidate();
}


const char*
BStringView::Text() const
{
	return fText.String();
}


void
BStringView::SetAlignment(alignment flag)
{
	if (flag == fAlignment)
		return;
	fAlignment = flag;
	Invalidate();
}


alignment
BStringView::Alignment() const
{
	return fAlignment;
}
