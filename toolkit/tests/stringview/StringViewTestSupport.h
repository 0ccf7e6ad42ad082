/*
 * Shared by the string view and text field tests: a measurer of fixed
 * widths, a window that keeps the messages it gets, and pixel searches.
 */
#ifndef _STRING_VIEW_TEST_SUPPORT_H
#define _STRING_VIEW_TEST_SUPPORT_H

#include "InterfaceTestSupport.h"

#include <toolkit/StringView.h>
#include <toolkit/stringview/TextMeasurer.h>

#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace OEI = Orv::Experimental::Interface;
namespace OEIP = Orv::Experimental::Interface::Private;

//! Every character (not byte) is ten pixels wide.
class FixedMeasurer : public OEIP::TextMeasurer {
public:
	static const int32 kCharacterWidth = 10;

	virtual float Width(const char* text, int32 length) const
	{
		int32 characters = 0;
		for (int32 i = 0; i < length; i++) {
			if (((uint8)text[i] & 0xc0) != 0x80)
				characters++;
		}
		return (float)characters * kCharacterWidth;
	}
};


//! A window that keeps the codes of the messages it is sent.
class MessageWindow : public BWindow {
public:
	MessageWindow(BRect frame, const char* title)
		:
		BWindow(frame, title, B_TITLED_WINDOW, B_NOT_RESIZABLE)
	{
	}

	virtual void MessageReceived(BMessage* message)
	{
		if (message->what >= 'aaaa' && message->what <= 'zzzz') {
			std::lock_guard<std::mutex> guard(fLock);
			fReceived.push_back(message->what);
			return;
		}
		BWindow::MessageReceived(message);
	}

	std::vector<uint32> Received()
	{
		std::lock_guard<std::mutex> guard(fLock);
		return fReceived;
	}

private:
	std::mutex				fLock;
	std::vector<uint32>		fReceived;
};


//! Whether `color` is far from `background` (ink of text drawn on it).
inline bool
is_ink(rgb_color color, rgb_color background, int threshold = 60)
{
	return abs(color.red - background.red) + abs(color.green - background.green)
		+ abs(color.blue - background.blue) > threshold;
}


//! The lowest row of `area` holding ink, or -1.
inline int32
lowest_ink_row(const BBitmap* picture, BRect area, rgb_color background)
{
	for (int32 y = (int32)area.bottom; y >= (int32)area.top; y--) {
		for (int32 x = (int32)area.left; x <= (int32)area.right; x++) {
			if (is_ink(picture->ColorAt(x, y), background))
				return y;
		}
	}
	return -1;
}




//! Whether row `y` is `color` from `left` to `right`.
inline bool
is_line(const BBitmap* picture, int32 y, int32 left, int32 right,
	rgb_color color, int tolerance = 8)
{
	for (int32 x = left; x <= right; x++) {
		if (!near_color(picture->ColorAt(x, y), color, tolerance))
			return false;
	}
	return true;
}


//! The folder of the running test program, for pictures to look at.
inline std::string
test_output_folder()
{
	char path[4096];
	ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
	if (length <= 0)
		return ".";
	std::string program(path, (size_t)length);
	return program.substr(0, program.rfind('/'));
}

#endif // _STRING_VIEW_TEST_SUPPORT_H
