/*
 * BTextView and BTextControl on the headless display: typing and editing
 * UTF-8 text, selecting with keys and the mouse, the limits a field puts on
 * what the user types, the messages a text control sends, and how both
 * look.
 */
#include "ControlsTestSupport.h"

#include <interface/TextControl.h>
#include <interface/TextView.h>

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
