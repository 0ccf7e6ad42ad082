/*
 * Draws a tool's text label over the frame that BTool paints. It reports a preferred size from the
 * label's pixel width and the view's font height through ToolBarLayout::StringToolSize().
 * SetString() only replaces fLabel, so the text on screen changes at the next Draw().
 */
#include <orvane/StringTool.h>

#include <orvane/ToolBarLayout.h>

#include <math.h>

namespace Orv {
namespace Interface {

BStringTool::BStringTool(const BString& name, const BString& label,
	BMessage* message, nu_button_style style)
	:
	BTool(name, message, style),
	fLabel(label)
{
}


BStringTool::~BStringTool()
{
}


void
BStringTool::Draw(BRect updateRect)
{
	BTool::Draw(updateRect);
	// The label starts 2 pixels inside the content frame.
	DrawLabel(fLabel.String(), ContentFrame().left + 2);
}


void
BStringTool::GetPreferredSize(float* width, float* height)
{
	font_height font;
	GetFontHeight(&font);
	float preferredWidth, preferredHeight;
	ToolBarLayout::StringToolSize(StringWidth(fLabel.String()), font,
		&preferredWidth, &preferredHeight);
	if (width != nullptr)
		*width = preferredWidth;
	if (height != nullptr)
		*height = preferredHeight;
}


void
BStringTool::SetString(const BString& label)
{
	fLabel = label;
}


const char*
BStringTool::String() const
{
	return fLabel.String();
}


void
BStringTool::DrawLabel(const char* label, float left)
{
	if (label == nullptr || label[0] == '\0')
		return;
	font_height font;
	GetFontHeight(&font);
	BRect content = ContentFrame();
	// Half the content height plus half of ascent and leading, plus 1, floored: with a content
	// height of 20, an ascent of 10 and a leading of 2, the baseline lands at 10 + 6 + 1 = 17.
	float baseline = floorf(content.Height() / 2
		+ (font.ascent + font.leading) / 2 + 1);
	SetHighColor(ContentColor());
	SetLowColor(ViewColor());
	// B_OP_OVER leaves the face showing around the glyphs; B_OP_COPY is put back afterwards for
	// later drawing.
	SetDrawingMode(B_OP_OVER);
	DrawString(label, BPoint(left, baseline));
	SetDrawingMode(B_OP_COPY);
}


void BStringTool::_ReservedStringTool1() {}
void BStringTool::_ReservedStringTool2() {}
void BStringTool::_ReservedStringTool3() {}
void BStringTool::_ReservedStringTool4() {}
void BStringTool::_ReservedStringTool5() {}
void BStringTool::_ReservedStringTool6() {}
void BStringTool::_ReservedStringTool7() {}
void BStringTool::_ReservedStringTool8() {}
void BStringTool::_ReservedStringTool9() {}
void BStringTool::_ReservedStringTool10() {}

} // namespace Interface
} // namespace Orv
