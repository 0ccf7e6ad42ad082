/*
 * BTextView and BTextControl on the headless display: typing and editing
 * UTF-8 text, selecting with keys and the mouse, the limits a field puts on
 * what the user types, the messages a text control sends, and how both
 * look.
 */
#include "ControlsTestSupport.h"

#include <interface/TextControl.h>
#include <app/Clipboard.h>
#include <app/MessageDelivery.h>
#include <interface/TextView.h>
#include <storage/Entry.h>
#include <testing/TempFolder.h>

#include <string.h>


namespace {

//! A text view that logs every edit and refuses digits.
class NoDigitsView : public BTextView {
public:
	NoDigitsView(BRect frame)
		:
		BTextView(frame, "nodigits", frame.OffsetToCopy(0, 0),
			B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE)
	{
	}

	std::string log;

protected:
	virtual void InsertText(const char* text, int32 length, int32 offset)
	{
		log += "+" + std::to_string(offset) + ":" + std::string(text, length)
			+ " ";
		for (int32 i = 0; i < length; i++) {
			if (text[i] >= '0' && text[i] <= '9')
				return;
		}
		BTextView::InsertText(text, length, offset);
	}

	virtual void DeleteText(int32 fromOffset, int32 toOffset)
	{
		log += "-" + std::to_string(fromOffset) + "," + std::to_string(toOffset)
			+ " ";
		BTextView::DeleteText(fromOffset, toOffset);
	}
};


class TextViewTest : public ControlsTest {
protected:
	BTextView* AddTextView(BRect frame)
	{
		BTextView* view = new BTextView(frame, "text",
			frame.OffsetToCopy(0, 0).InsetByCopy(2, 2), B_FOLLOW_NONE,
			B_WILL_DRAW | B_NAVIGABLE);
		panel->AddChild(view);
		return view;
	}

	void Type(const char* text)
	{
		HeadlessDisplay::TypeText(text);
		Sync();
	}

	//! Presses `key` with `modifiers` held.
	void KeyWith(const char* key, uint32 modifiers)
	{
		HeadlessDisplay::SetModifiers(modifiers);
		HeadlessDisplay::PressKey(key);
		HeadlessDisplay::SetModifiers(0);
		Sync();
	}

	std::string Text(BTextView* view)
	{
		window->Lock();
		std::string text = view->Text();
		window->Unlock();
		return text;
	}

	std::pair<int32, int32> Selection(BTextView* view)
	{
		int32 start, finish;
		window->Lock();
		view->GetSelection(&start, &finish);
		window->Unlock();
		return { start, finish };
	}
};

const char kLeft[] = { B_LEFT_ARROW, 0 };
const char kRight[] = { B_RIGHT_ARROW, 0 };
const char kBackspace[] = { B_BACKSPACE, 0 };
const char kDelete[] = { B_DELETE, 0 };
const char kHome[] = { B_HOME, 0 };
const char kEnd[] = { B_END, 0 };
const char kEnter[] = { B_ENTER, 0 };
const char kTab[] = { B_TAB, 0 };

} // namespace


TEST_F(TextViewTest, TypingAndDeletingKeepsWholeCharacters)
{
	BTextView* view = AddTextView(BRect(10, 10, 289, 39));
	Show();
	Focus(view);

	Type("héllo wörld");
	EXPECT_EQ(Text(view), "héllo wörld");
	Key(kBackspace);
	EXPECT_EQ(Text(view), "héllo wörl");
	// Three steps left stand before "ö", two bytes wide; Backspace takes
	// the "w" before it and Delete all of "ö".
	Key(kLeft);
	Key(kLeft);
	Key(kLeft);
	Key(kBackspace);
	EXPECT_EQ(Text(view), "héllo örl");
	Key(kDelete);
	EXPECT_EQ(Text(view), "héllo rl");
	Type("€");
	EXPECT_EQ(Text(view), "héllo €rl");
	EXPECT_EQ(Selection(view), std::make_pair(10, 10));

	// Shift with the arrows selects from the caret; typing replaces it.
	Key(kHome);
	KeyWith(kRight, B_SHIFT_KEY);
	KeyWith(kRight, B_SHIFT_KEY);
	EXPECT_EQ(Selection(view), std::make_pair(0, 3));
	Type("J");
	EXPECT_EQ(Text(view), "Jllo €rl");
	Key(kEnd);
	KeyWith(kLeft, B_SHIFT_KEY);
	KeyWith(kLeft, B_SHIFT_KEY);
	KeyWith(kLeft, B_SHIFT_KEY);
	EXPECT_EQ(Selection(view), std::make_pair(5, 10));
	// Left without Shift collapses the selection to its start.
	Key(kLeft);
	EXPECT_EQ(Selection(view), std::make_pair(5, 5));

	// A selection that would split a character snaps to its start.
	window->Lock();
	view->SetText("héllo");
	view->Select(2, 9);
	int32 start, finish;
	view->GetSelection(&start, &finish);
	EXPECT_EQ(start, 1);
	EXPECT_EQ(finish, 6);
	char part[8];
	view->GetText(1, 2, part);
	EXPECT_STREQ(part, "é");
	window->Unlock();
}


TEST_F(TextViewTest, LimitsApplyToWhatTheUserTypesAndPastes)
{
	BTextView* view = AddTextView(BRect(10, 10, 289, 39));
	BTextView* other = AddTextView(BRect(10, 50, 289, 79));
	window->Lock();
	view->DisallowChar('/');
	view->DisallowChar(0x20AC);	// €
	view->SetMaxBytes(6);
	window->Unlock();
	Show();
	Focus(view);

	Type("a/b€é");
	EXPECT_EQ(Text(view), "abé");
	// Two bytes of room: "ü" fits, then nothing more.
	Type("üx");
	EXPECT_EQ(Text(view), "abéü");

	// A paste is cut at a whole character when it does not fit.
	window->Lock();
	other->SetText("ééé/");
	other->SelectAll();
	other->Copy();
	view->SetText("ab");
	view->Select(2, 2);
	view->Paste();
	EXPECT_STREQ(view->Text(), "abéé");
	// The program itself is not held to the user's limits.
	view->SetText("a/€€");
	EXPECT_STREQ(view->Text(), "a/€€");
	view->AllowChar('/');
	view->SetText("");
	window->Unlock();
	Type("//");
	EXPECT_EQ(Text(view), "//");
}


TEST_F(TextViewTest, ReadOnlyViewsSelectAndCopyButDoNotChange)
{
	BTextView* view = AddTextView(BRect(10, 10, 289, 39));
	BTextView* other = AddTextView(BRect(10, 50, 289, 79));
	window->Lock();
	view->SetText("fixed text");
	view->MakeEditable(false);
	window->Unlock();
	Show();
	Focus(view);

	Type("zz");
	Key(kBackspace);
	Key(kEnter);
	EXPECT_EQ(Text(view), "fixed text");
	Key(kEnd);
	KeyWith(kLeft, B_SHIFT_KEY);
	KeyWith(kLeft, B_SHIFT_KEY);
	KeyWith(kLeft, B_SHIFT_KEY);
	KeyWith(kLeft, B_SHIFT_KEY);
	KeyWith("c", B_CONTROL_KEY);
	KeyWith("x", B_CONTROL_KEY);
	EXPECT_EQ(Text(view), "fixed text");

	Focus(other);
	KeyWith("v", B_CONTROL_KEY);
	EXPECT_EQ(Text(other), "text");

	// Hidden text never reaches the clipboard.
	window->Lock();
	other->HideTyping(true);
	other->SetText("secret");
	other->SelectAll();
	other->Copy();
	view->MakeEditable(true);
	view->SetText("");
	view->Paste();
	EXPECT_STREQ(view->Text(), "text");
	EXPECT_STREQ(other->Text(), "secret");
	window->Unlock();
}


TEST_F(TextViewTest, WordWrapBreaksAtSpacesWithinTheTextRect)
{
	BTextView* view = AddTextView(BRect(10, 10, 109, 189));
	window->Lock();
	const char* text = "one two three four five six seven eight\nnine";
	view->SetText(text);
	BRect textRect = view->TextRect();
	int32 lines = view->CountLines();
	EXPECT_GT(lines, 3);
	for (int32 line = 0; line < lines; line++) {
		int32 start = view->OffsetAtLine(line);
		int32 end = view->OffsetAtLine(line + 1);
		std::string shown(text + start, end - start);
		if (!shown.empty() && shown.back() == '\n')
			shown.pop_back();
		// Every line fits (its trailing space may hang over), and every
		// wrapped line starts a word.
		std::string trimmed = shown;
		while (!trimmed.empty() && trimmed.back() == ' ')
			trimmed.pop_back();
		EXPECT_LE(view->StringWidth(trimmed.c_str()), textRect.Width() + 1)
			<< "line " << line << ": " << shown;
		if (line > 0 && text[start - 1] != '\n') {
			EXPECT_EQ(text[start - 1], ' ') << "line " << line;
		}
	}
	EXPECT_EQ(std::string(text + view->OffsetAtLine(lines - 1)), "nine");
	// Offsets and points agree both ways.
	int32 seven = (int32)(strstr(text, "seven") - text);
	BPoint point = view->PointAt(seven);
	EXPECT_EQ(view->OffsetAt(point + BPoint(1, 2)), seven);
	EXPECT_EQ(view->LineAt(seven), (int32)(point.y - textRect.top)
		/ (int32)view->LineHeight());

	view->SetWordWrap(false);
	EXPECT_EQ(view->CountLines(), 2);
	window->Unlock();
}


TEST_F(TextViewTest, EditsGoThroughTheOverridableHooks)
{
	NoDigitsView* view = new NoDigitsView(BRect(10, 10, 289, 39));
	panel->AddChild(view);
	Show();
	Focus(view);

	Type("a1b");
	Key(kBackspace);
	window->Lock();
	EXPECT_STREQ(view->Text(), "a");
	EXPECT_EQ(view->log, "+0:a +1:1 +1:b -1,2 ");
	view->log.clear();
	view->SetText("xy");
	view->Insert(1, "z", 1);
	view->Delete(0, 1);
	EXPECT_EQ(view->log, "-0,1 +0:xy +1:z -0,1 ");
	EXPECT_STREQ(view->Text(), "zy");
	window->Unlock();
}


TEST_F(TextViewTest, MouseSelectsAndFindScrollsToTheMatch)
{
	BTextView* view = AddTextView(BRect(10, 10, 209, 59));
	std::string text;
	for (int32 i = 0; i < 30; i++)
		text += "line " + std::to_string(i) + "\n";
	text += "the Needle is here";
	window->Lock();
	view->SetText(text.c_str());
	window->Unlock();
	Show();

	// Press before "line 1", drag into "line 2": the drag selects.
	window->Lock();
	BPoint from = view->PointAt(6) + BPoint(1, 3);
	BPoint to = view->PointAt(16) + BPoint(1, 3);
	window->Unlock();
	BRect frame = Frame(view);
	HeadlessDisplay::MovePointer(shown->Screen(from + frame.LeftTop()));
	HeadlessDisplay::PressButtons();
	Sync();
	HeadlessDisplay::MovePointer(shown->Screen(to + frame.LeftTop()));
	Sync();
	HeadlessDisplay::ReleaseButtons();
	Sync();
	EXPECT_EQ(Selection(view), std::make_pair(6, 16));
	EXPECT_TRUE(view->IsFocus());

	window->Lock();
	EXPECT_EQ(view->Find("needle", 0, false), -1);
	int32 found = view->Find("needle", 0, true);
	ASSERT_GT(found, 0);
	view->Select(found, found + 6);
	view->ScrollToSelection();
	BRect bounds = view->Bounds();
	float height;
	BPoint point = view->PointAt(found, &height);
	EXPECT_TRUE(bounds.Contains(point));
	EXPECT_TRUE(bounds.Contains(point + BPoint(0, height - 1)));
	window->Unlock();
}


TEST_F(TextViewTest, DrawsTextSelectionAndCaret)
{
	BTextView* view = AddTextView(BRect(10, 10, 209, 39));
	BTextView* hidden = AddTextView(BRect(10, 50, 209, 79));
	window->Lock();
	view->SetText("MMMM MMMM");
	view->Select(0, 4);
	hidden->SetText("MMMM");
	hidden->HideTyping(true);
	window->Unlock();
	Show();
	Focus(view);
	std::unique_ptr<BBitmap> picture = shown->Capture();
	ASSERT_NE(picture, nullptr);

	rgb_color background = ui_color(B_DOCUMENT_BACKGROUND_COLOR);
	rgb_color ink = ui_color(B_DOCUMENT_TEXT_COLOR);
	rgb_color highlight = tint_color(background, B_HIGHLIGHT_BACKGROUND_TINT);
	window->Lock();
	float left = view->PointAt(0).x + 10;
	float gap = view->PointAt(4).x + 10;
	float end = view->PointAt(9).x + 10;
	float line = view->LineHeight();
	window->Unlock();
	BRect selected(left, 13, gap - 1, 12 + line - 1);
	BRect plain(gap + 1, 13, end - 1, 12 + line - 1);
	EXPECT_TRUE(any_pixel_near(picture.get(), selected, highlight, 4));
	EXPECT_FALSE(any_pixel_near(picture.get(), plain, highlight, 4));
	EXPECT_TRUE(any_pixel_near(picture.get(), plain, ink, 40));
	// Below the text the view is plain document colour.
	EXPECT_PIXEL(picture, 100, 36, background);

	// The hidden field shows bullets, narrower than the M's they hide.
	window->Lock();
	float bulletsRight = hidden->PointAt(4).x + 10;
	float lettersRight = view->PointAt(4).x + 10;
	window->Unlock();
	EXPECT_LT(bulletsRight, lettersRight);
	EXPECT_TRUE(any_pixel_near(picture.get(),
		BRect(12, 52, bulletsRight, 52 + line), ink, 60));

	// A collapsed selection in the focused view shows the caret.
	window->Lock();
	view->Select(9, 9);
	window->Unlock();
	Sync();
	picture = shown->Capture();
	EXPECT_FALSE(any_pixel_near(picture.get(), selected, highlight, 4));
	EXPECT_TRUE(any_pixel_near(picture.get(),
		BRect(end - 1, 14, end + 1, 12 + line - 2), ink, 40));
}


TEST_F(ControlsTest, TextControlReportsEveryChangeAndInvokesOnEnter)
{
	BTextControl* control = new BTextControl(BRect(10, 10, 279, 35),
		"name", "Name:", "start", new BMessage('invk'));
	BTextControl* next = new BTextControl(BRect(10, 50, 279, 75),
		"next", "Next:", "", new BMessage('nxtv'));
	control->SetModificationMessage(new BMessage('modi'));
	panel->AddChild(control);
	panel->AddChild(next);
	Show();
	Focus(control);

	// Focusing selects the text, so typing replaces it: one deletion and
	// one insertion, then one change per key.
	HeadlessDisplay::TypeText("ab");
	Sync();
	EXPECT_EQ(Commands(), "modi=0 modi=0 modi=0");
	EXPECT_STREQ(control->Text(), "ab");
	const char backspace[] = { B_BACKSPACE, 0 };
	Key(backspace);
	EXPECT_EQ(Commands(), "modi=0");
	const char enter[] = { B_ENTER, 0 };
	Key(enter);
	EXPECT_EQ(Commands(), "invk=0");

	// Leaving the field invokes only when the text changed since.
	const char tab[] = { B_TAB, 0 };
	Key(tab);
	EXPECT_TRUE(next->TextView()->IsFocus());
	EXPECT_EQ(Commands(), "");
	Focus(control);
	HeadlessDisplay::TypeText("z");
	Sync();
	Key(tab);
	EXPECT_EQ(Commands(), "modi=0 modi=0 invk=0");
	EXPECT_STREQ(control->Text(), "z");

	window->Lock();
	control->SetText("set");
	window->Unlock();
	Sync();
	EXPECT_EQ(Commands(), "modi=0 modi=0");

	// A disabled field takes no typing and Tab passes it by.
	window->Lock();
	control->SetEnabled(false);
	window->Unlock();
	Focus(next);
	Key(tab);
	EXPECT_FALSE(control->TextView()->IsFocus());
	HeadlessDisplay::TypeText("q");
	Sync();
	EXPECT_STREQ(control->Text(), "set");
}


TEST_F(ControlsTest, TextControlLimitsAndDivider)
{
	BTextControl* control = new BTextControl(BRect(10, 10, 279, 35),
		"name", "Name:", "", new BMessage('invk'));
	panel->AddChild(control);
	window->Lock();
	BTextView* field = control->TextView();
	field->DisallowChar('/');
	field->SetMaxBytes(4);
	field->HideTyping(true);
	float divider = control->Divider();
	EXPECT_GT(divider, control->StringWidth("Name:"));
	EXPECT_GE(field->Frame().left, divider);
	control->SetDivider(100);
	EXPECT_GE(field->Frame().left, 100);
	EXPECT_LE(field->Frame().left, 104);
	window->Unlock();
	Show();
	Focus(control);
	HeadlessDisplay::TypeText("a/é xyz");
	Sync();
	// "/" is refused, and the byte limit stops at "x"; the field still
	// knows the text it hides.
	EXPECT_STREQ(control->Text(), "aé ");

	std::unique_ptr<BBitmap> picture = shown->Capture();
	ASSERT_NE(picture, nullptr);
	// The label in panel text colour left of the divider; the focused
	// field's border in the navigation colour right of it.
	EXPECT_TRUE(any_pixel_near(picture.get(), BRect(10, 12, 60, 33),
		ui_color(B_PANEL_TEXT_COLOR), 60));
	window->Lock();
	BRect frame = control->ConvertToParent(field->Frame());
	window->Unlock();
	EXPECT_TRUE(any_pixel_near(picture.get(),
		BRect(frame.left - 1, frame.top - 1, frame.left - 1, frame.bottom),
		ui_color(B_KEYBOARD_NAVIGATION_COLOR), 8));
	EXPECT_FALSE(any_pixel_near(picture.get(), BRect(70, 12, 105, 33),
		ui_color(B_PANEL_TEXT_COLOR), 20));
}


TEST_F(TextViewTest, WordsWiderThanTheLineBreakInside)
{
	BTextView* view = AddTextView(BRect(10, 10, 69, 189));
	window->Lock();
	std::string text = "ab " + std::string(40, 'W') + " cd";
	view->SetText(text.c_str());
	BRect textRect = view->TextRect();
	int32 lines = view->CountLines();
	EXPECT_GT(lines, 3);
	// Every line fits, none is empty, and together they hold the text.
	std::string joined;
	for (int32 line = 0; line < lines; line++) {
		int32 start = view->OffsetAtLine(line);
		int32 end = view->OffsetAtLine(line + 1);
		ASSERT_LT(start, end);
		std::string shown = text.substr(start, end - start);
		joined += shown;
		while (!shown.empty() && shown.back() == ' ')
			shown.pop_back();
		EXPECT_LE(view->StringWidth(shown.c_str()), textRect.Width() + 1)
			<< shown;
	}
	EXPECT_EQ(joined, text);
	// "ab " stays alone on the first line.
	EXPECT_EQ(view->OffsetAtLine(1), 3);
	window->Unlock();
}


namespace {

//! The runs of `view` from `start` to `end` as "offset:size:face:red ...".
std::string
describe_runs(BTextView* view, int32 start, int32 end)
{
	text_run_array* runs = view->RunArray(start, end);
	std::string result;
	for (int32 i = 0; runs != nullptr && i < runs->count; i++) {
		const text_run& run = runs->runs[i];
		if (!result.empty())
			result += " ";
		result += std::to_string(run.offset) + ":"
			+ std::to_string((int)run.font.Size()) + ":"
			+ std::to_string(run.font.Face()) + ":"
			+ std::to_string(run.color.red);
	}
	BTextView::FreeRunArray(runs);
	return result;
}

} // namespace


TEST_F(TextViewTest, StyledRunsFollowEditsAndTravelAsRunArrays)
{
	BTextView* view = AddTextView(BRect(10, 10, 289, 119));
	BTextView* copy = AddTextView(BRect(10, 130, 289, 189));
	window->Lock();
	view->SetStylable(true);
	copy->SetStylable(true);
	view->SetText("plain big plain");
	BFont big(be_bold_font);
	big.SetSize(24);
	rgb_color red = make_color(220, 0, 0);
	view->SetFontAndColor(6, 9, &big, B_FONT_ALL, &red);
	int32 plain = be_plain_font->Face();
	int32 bold = be_bold_font->Face();
	int32 ink = ui_color(B_DOCUMENT_TEXT_COLOR).red;
	std::string p = ":12:" + std::to_string(plain) + ":"
		+ std::to_string(ink);
	std::string b = ":24:" + std::to_string(bold) + ":220";
	EXPECT_EQ(describe_runs(view, 0, 15), "0" + p + " 6" + b + " 9" + p);
	BFont font;
	rgb_color color;
	view->GetFontAndColor(7, &font, &color);
	EXPECT_EQ(font.Size(), 24);
	EXPECT_EQ(color.red, 220);
	// The line is as high as its biggest font.
	EXPECT_GT(view->LineHeight(0), 24);
	float plainWidth = view->StringWidth("plain ");
	EXPECT_NEAR(view->PointAt(6).x - view->TextRect().left, plainWidth, 1);
	EXPECT_GT(view->PointAt(9).x - view->PointAt(6).x,
		view->StringWidth("big") * 1.5);

	// Typing after "big" continues its style; at the start, the first.
	view->Insert(9, "ger", 3);
	view->Insert(0, ">", 1);
	EXPECT_EQ(view->Text(), std::string(">plain bigger plain"));
	EXPECT_EQ(describe_runs(view, 0, 19), "0" + p + " 7" + b + " 13" + p);
	// A deletion across a boundary keeps the style of what follows it.
	view->Delete(5, 9);
	EXPECT_EQ(view->Text(), std::string(">plaigger plain"));
	EXPECT_EQ(describe_runs(view, 0, 15), "0" + p + " 5" + b + " 9" + p);
	// Deleting the styled text joins the plain runs around it.
	view->Delete(5, 9);
	EXPECT_EQ(describe_runs(view, 0, 11), "0" + p);

	// A run array carries the style to another view, offsets relative.
	view->SetFontAndColor(1, 3, &big, B_FONT_SIZE, &red);
	text_run_array* runs = view->RunArray(0, 5);
	ASSERT_NE(runs, nullptr);
	copy->SetText("xxxxx", runs);
	EXPECT_EQ(describe_runs(copy, 0, 5), describe_runs(view, 0, 5));
	copy->SetText("ab");
	copy->Insert(1, "MID", 3, runs);
	EXPECT_EQ(describe_runs(copy, 0, 5), "0" + p + " 2:24:"
		+ std::to_string(plain) + ":220 4" + p);
	BTextView::FreeRunArray(runs);

	// The selection's style: what all of it shares.
	view->Select(0, 3);
	uint32 same;
	bool sameColor;
	view->GetFontAndColor(&font, &same, &color, &sameColor);
	EXPECT_EQ(same & B_FONT_SIZE, 0u);
	EXPECT_NE(same & B_FONT_FACE, 0u);
	EXPECT_FALSE(sameColor);

	// A view that is not stylable has one style, for all of its text.
	BTextView* single = AddTextView(BRect(200, 200, 289, 229));
	single->SetText("abc");
	single->SetFontAndColor(0, 1, &big, B_FONT_SIZE, &red);
	EXPECT_EQ(describe_runs(single, 0, 3), "0:24:"
		+ std::to_string(plain) + ":220");
	window->Unlock();

	// The styled word is drawn in its colour, and only it.
	Show();
	std::unique_ptr<BBitmap> picture = shown->Capture();
	ASSERT_NE(picture, nullptr);
	window->Lock();
	BPoint start = view->PointAt(1) + BPoint(10, 10);
	BPoint end = view->PointAt(3) + BPoint(10, 10);
	float height = view->LineHeight(0);
	BPoint after = view->PointAt(4) + BPoint(10, 10);
	window->Unlock();
	EXPECT_TRUE(any_pixel_near(picture.get(),
		BRect(start.x, start.y, end.x - 1, start.y + height - 1), red, 60));
	EXPECT_FALSE(any_pixel_near(picture.get(),
		BRect(after.x, after.y, after.x + 60, after.y + height - 1), red,
		60));
}


TEST_F(TextViewTest, DoubleClickSelectsAWordAndTripleClickALine)
{
	BTextView* view = AddTextView(BRect(10, 10, 289, 69));
	window->Lock();
	view->SetText("Burn the ISO_image now\nsecond line");
	BPoint inWord = view->PointAt(11) + BPoint(2, 3);
	BPoint inSpaces = view->PointAt(8) + BPoint(1, 3);
	window->Unlock();
	Show();
	BPoint screen = shown->Screen(inWord + Frame(view).LeftTop());
	// The clicks happen on a clock of the test's: however long a Sync()
	// takes, the third click is 0.1 s after the first.
	InputClock clock;

	HeadlessDisplay::Click(screen);
	HeadlessDisplay::Click(screen);
	Sync();
	EXPECT_EQ(Selection(view), std::make_pair(9, 18));	// "ISO_image"
	clock.Advance(100000);
	HeadlessDisplay::Click(screen);
	Sync();
	EXPECT_EQ(Selection(view), std::make_pair(0, 23));	// with its break

	// Past the next double click's time, a word of spaces is a word too.
	clock.Advance(600000);
	BPoint spaces = shown->Screen(inSpaces + Frame(view).LeftTop());
	HeadlessDisplay::Click(spaces);
	HeadlessDisplay::Click(spaces);
	Sync();
	EXPECT_EQ(Selection(view), std::make_pair(8, 9));

	// Dragging on after a double click takes whole words.
	clock.Advance(600000);
	window->Lock();
	BPoint to = view->PointAt(20) + BPoint(1, 3);
	window->Unlock();
	HeadlessDisplay::Click(screen);
	HeadlessDisplay::MovePointer(screen);
	HeadlessDisplay::PressButtons();
	Sync();
	HeadlessDisplay::MovePointer(shown->Screen(to + Frame(view).LeftTop()));
	Sync();
	HeadlessDisplay::ReleaseButtons();
	Sync();
	EXPECT_EQ(Selection(view), std::make_pair(9, 22));	// to "now"'s end
}


TEST_F(TextViewTest, TheCaretBlinksOnlyWhileItWaitsForKeys)
{
	BTextView* view = AddTextView(BRect(10, 10, 209, 39));
	window->Lock();
	view->SetText("MM  ");
	view->Select(4, 4);
	window->Unlock();
	Show();
	Focus(view);
	window->Lock();
	BPoint caret = view->PointAt(4) + BPoint(10, 10);
	float height = view->LineHeight();
	window->Unlock();
	BRect column(caret.x - 1, caret.y + 2, caret.x + 1, caret.y + height - 3);
	rgb_color ink = ui_color(B_DOCUMENT_TEXT_COLOR);
	auto caretShown = [&] {
		std::unique_ptr<BBitmap> picture = shown->Capture();
		return any_pixel_near(picture.get(), column, ink, 40);
	};

	// The caret is seen both shown and hidden, the beat being half a
	// second.
	const bigtime_t kBeat = 500000;
	bool seenShown = false;
	bool seenHidden = false;
	wait_until([&] {
		if (caretShown())
			seenShown = true;
		else
			seenHidden = true;
		return seenShown && seenHidden;
	});
	EXPECT_TRUE(seenShown);
	EXPECT_TRUE(seenHidden);

	// A key shows it at once: pressed while it is hidden, it is seen right
	// after, unless the next beat came first (then again).
	bool keyShowsIt = false;
	EXPECT_TRUE(wait_until([&] {
		if (caretShown())
			return false;
		bigtime_t pressed = system_time();
		Key(kEnd);
		keyShowsIt = caretShown();
		return keyShowsIt || system_time() - pressed < kBeat;
	}));
	EXPECT_TRUE(keyShowsIt);

	// Without the focus it neither shows nor blinks.
	window->Lock();
	view->MakeFocus(false);
	window->Unlock();
	for (int32 i = 0; i < 12; i++) {
		EXPECT_FALSE(caretShown());
		snooze(50000);
	}
}


TEST_F(TextViewTest, DropsInsertPathsOrTextWhereTheyLand)
{
	TempFolder folder;
	ASSERT_TRUE(write_test_file(folder / "disc one.iso", "x"));
	ASSERT_TRUE(write_test_file(folder / "b.wav", "y"));
	BTextView* view = AddTextView(BRect(10, 10, 289, 39));
	window->Lock();
	view->SetText("[]");
	BPoint between = view->PointAt(1) + BPoint(1, 3);
	window->Unlock();
	Show();
	BPoint drop = shown->Screen(between + Frame(view).LeftTop());

	BMessage files(B_SIMPLE_DATA);
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path((folder / "disc one.iso").c_str(), &ref), B_OK);
	files.AddRef("refs", &ref);
	ASSERT_EQ(get_ref_for_path((folder / "b.wav").c_str(), &ref), B_OK);
	files.AddRef("refs", &ref);
	BPrivate::MessageDelivery::SetDropPoint(&files, drop, BPoint());
	BMessenger(view).SendMessage(&files);
	Sync();
	std::string paths = (folder / "disc one.iso") + " " + (folder / "b.wav");
	EXPECT_EQ(Text(view), "[" + paths + "]");
	EXPECT_EQ(Selection(view),
		std::make_pair(1, 1 + (int32)paths.size()));

	// Dropped text goes in as well, malformed bytes made harmless.
	window->Lock();
	view->SetText("[]");
	window->Unlock();
	BMessage text(B_MIME_DATA);
	text.AddData("text/plain", B_MIME_TYPE, "é\xff!", 4);
	BPrivate::MessageDelivery::SetDropPoint(&text, drop, BPoint());
	BMessenger(view).SendMessage(&text);
	Sync();
	EXPECT_EQ(Text(view), "[é\xEF\xBF\xBD!]");

	// A read-only view takes no drops.
	window->Lock();
	view->MakeEditable(false);
	window->Unlock();
	BMessenger(view).SendMessage(&files);
	Sync();
	EXPECT_EQ(Text(view), "[é\xEF\xBF\xBD!]");
}


TEST_F(TextViewTest, CopyAndPasteGoThroughTheSystemClipboard)
{
	BTextView* view = AddTextView(BRect(10, 10, 289, 39));
	window->Lock();
	view->SetText("copy me");
	view->Select(5, 7);
	view->Copy();
	window->Unlock();
	ASSERT_TRUE(be_clipboard->Lock());
	const void* data = nullptr;
	ssize_t size = 0;
	ASSERT_EQ(be_clipboard->Data()->FindData("text/plain", B_MIME_TYPE,
		&data, &size), B_OK);
	EXPECT_EQ(std::string((const char*)data, size), "me");

	// What another part of the program committed is what pastes, with
	// malformed bytes replaced.
	be_clipboard->Clear();
	be_clipboard->Data()->AddData("text/plain", B_MIME_TYPE, "\xC0\xAFok",
		4);
	be_clipboard->Commit();
	be_clipboard->Unlock();
	window->Lock();
	view->Select(0, 7);
	EXPECT_TRUE(view->AcceptsPaste());
	view->Paste();
	EXPECT_EQ(std::string(view->Text()), "\xEF\xBF\xBD\xEF\xBF\xBDok");
	window->Unlock();
}
