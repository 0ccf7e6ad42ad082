/*
 * Shared by the column types' tests: a measurer of fixed widths for the
 * text choices, a view that paints whatever a test asks on the headless
 * display, and where a render's ink lies.
 */
#ifndef _COLUMN_TYPES_TEST_SUPPORT_H
#define _COLUMN_TYPES_TEST_SUPPORT_H

#include "InterfaceTestSupport.h"

#include <toolkit/ColumnTypes.h>
#include <toolkit/columntypes/CellMeasurer.h>

#include <algorithm>
#include <functional>
#include <limits.h>
#include <string>
#include <unistd.h>

namespace columntypes_test {

using namespace Orv::Experimental::Interface;

//! Every character is 7 pixels wide; the ellipsis too.
class FixedMeasurer : public Private::CellMeasurer {
public:
	static const int32 kCharWidth = 7;

	virtual float Width(const char* text) const
	{
		return kCharWidth * (float)Characters(text);
	}

	virtual void Truncate(BString* inOut, uint32 mode, float width) const
	{
		std::string text = inOut->String();
		if (Width(text.c_str()) <= width)
			return;
		int32 kept = (int32)(width / kCharWidth) - 1;
		if (kept < 0) {
			inOut->SetTo("");
			return;
		}
		// ASCII only: the texts under test are.
		std::string result;
		switch (mode) {
			case B_TRUNCATE_END:
				result = text.substr(0, kept) + "…";
				break;
			case B_TRUNCATE_BEGINNING:
				result = "…" + text.substr(text.size() - kept);
				break;
			default:
			{
				int32 head = (kept + 1) / 2;
				result = text.substr(0, head) + "…"
					+ text.substr(text.size() - (kept - head));
				break;
			}
		}
		inOut->SetTo(result.c_str());
	}

	static int32 Characters(const char* text)
	{
		int32 count = 0;
		for (; text != nullptr && *text != '\0'; text++) {
			if (((uint8)*text & 0xc0) != 0x80)
				count++;
		}
		return count;
	}
};


//! A view that paints through a function the test gives it.
class PaintView : public BView {
public:
	typedef std::function<void(BView*)> Painter;

	PaintView(BRect frame, Painter painter)
		:
		BView(frame, "cells", B_FOLLOW_ALL, B_WILL_DRAW),
		fPainter(painter)
	{
		SetViewColor(make_color(255, 255, 255));
	}

	virtual void Draw(BRect /*updateRect*/)
	{
		SetHighColor(make_color(0, 0, 0));
		SetLowColor(ViewColor());
		if (fPainter)
			fPainter(this);
	}

private:
	Painter fPainter;
};


//! A headless window showing a PaintView; captures what it shows.
class PaintWindow {
public:
	PaintWindow(float width, float height, PaintView::Painter painter)
		:
		fWindow(new BWindow(BRect(40, 40, 40 + width - 1, 40 + height - 1),
			"cells", B_TITLED_WINDOW, 0)),
		fView(new PaintView(fWindow->Bounds(), painter))
	{
		fWindow->AddChild(fView);
		fShown.reset(new ShownWindow(fWindow));
	}

	//! Draws the view anew (after the test changed what it paints).
	std::unique_ptr<BBitmap> Redraw()
	{
		fWindow->Lock();
		fView->Invalidate();
		fWindow->Unlock();
		return Capture();
	}

	std::unique_ptr<BBitmap> Capture() { return fShown->Capture(); }

	BWindow* Window() const { return fWindow; }

	//! Runs `action` with the window locked.
	void Locked(const std::function<void()>& action)
	{
		fWindow->Lock();
		action();
		fWindow->Unlock();
	}

private:
	BWindow*						fWindow;
	PaintView*						fView;
	std::unique_ptr<ShownWindow>	fShown;
};


//! Where pixels of `rect` differ from `background`, and how many do.
struct Ink {
	int32	left = INT32_MAX;
	int32	top = INT32_MAX;
	int32	right = INT32_MIN;
	int32	bottom = INT32_MIN;
	int32	count = 0;

	bool Any() const { return count > 0; }
	float Middle() const { return (left + right) / 2.0f; }
};


inline Ink
ink_in(const BBitmap* shot, BRect rect,
	rgb_color background = make_color(255, 255, 255), int tolerance = 60)
{
	Ink ink;
	for (int32 y = (int32)rect.top; y <= (int32)rect.bottom; y++) {
		for (int32 x = (int32)rect.left; x <= (int32)rect.right; x++) {
			if (near_color(shot->ColorAt(x, y), background, tolerance))
				continue;
			ink.count++;
			ink.left = std::min(ink.left, x);
			ink.right = std::max(ink.right, x);
			ink.top = std::min(ink.top, y);
			ink.bottom = std::max(ink.bottom, y);
		}
	}
	return ink;
}






//! A square bitmap of `size` pixels in `color` (alpha included).
inline BBitmap*
filled_bitmap(int32 size, rgb_color color)
{
	BBitmap* bitmap = new BBitmap(BRect(0, 0, size - 1, size - 1), B_RGBA32);
	for (int32 y = 0; y < size; y++) {
		for (int32 x = 0; x < size; x++)
			bitmap->SetColorAt(x, y, color);
	}
	return bitmap;
}

} // namespace columntypes_test

#endif // _COLUMN_TYPES_TEST_SUPPORT_H
