/*
 * The string view on the headless display: click texts and where their
 * messages go, the preferred size, wrapping anew on a resize, archives,
 * and what it draws (text, underlined links in the link colour, the
 * pressed link) and does under the pointer (the link cursor, clicks).
 */
#include "StringViewTestSupport.h"

#include <interface/Cursor.h>
#include <support/Archivable.h>
#include <toolkit/TextField.h>

#include <math.h>

using OEI::BStringView;

namespace {

const uint32 kControlMessage = 'ctrl';
const uint32 kManualMessage = 'manu';
const uint32 kGuideMessage = 'gide';


float
line_height(const BView* view)
{
	font_height height;
	view->GetFontHeight(&height);
	return height.ascent + height.descent + height.leading;
}


//! Sets a named colour for the test's time and puts the old one back.
class ColorOverride {
public:
	ColorOverride(color_which which, rgb_color color)
		:
		fWhich(which),
		fOld(ui_color(which))
	{
		set_ui_color(which, color);
	}

	~ColorOverride() { set_ui_color(fWhich, fOld); }

private:
	color_which	fWhich;
	rgb_color	fOld;
};


//! A window of string views on the panel colour, shown on demand.
class StringViewWindowTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		window = new MessageWindow(BRect(100, 100, 459, 259), "strings");
		panel = new BView(window->Bounds(), "panel", B_FOLLOW_ALL,
			B_WILL_DRAW);
		panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		window->AddChild(panel);
	}

	//! A view of `text` at `frame` on the panel, sending kControlMessage.
	BStringView* AddView(BRect frame, const char* text)
	{
		BStringView* view = new BStringView(frame, "text", text,
			new BMessage(kControlMessage));
		panel->AddChild(view);
		return view;
	}

	void Show() { shown.reset(new ShownWindow(window)); }

	//! Twice: what the first round of handling posts is handled too.
	void Sync()
	{
		shown->Sync();
		shown->Sync();
	}

	//! `rect` of `view` in window coordinates.
	BRect InWindow(BView* view, BRect rect)
	{
		window->Lock();
		rect = view->ConvertToScreen(rect);
		window->Unlock();
		rect.OffsetBy(-window->Frame().left, -window->Frame().top);
		return rect;
	}

	//! Segment `segment` of click item `item` in window coordinates.
	BRect Segment(BStringView* view, int32 item, int32 segment = 0)
	{
		window->Lock();
		const BStringView::ClickItem::UIData* data
			= view->ClickItemAt(item).Segments();
		for (int32 i = 0; i < segment && data != nullptr; i++)
			data = data->Next();
		BRect frame = data != nullptr ? data->Frame() : BRect();
		window->Unlock();
		EXPECT_TRUE(frame.IsValid()) << "no segment " << segment;
		return InWindow(view, frame);
	}

	//! The screen point in the middle of window rectangle `rect`.
	BPoint Middle(BRect rect)
	{
		return shown->Screen(BPoint(floorf((rect.left + rect.right) / 2),
			floorf((rect.top + rect.bottom) / 2)));
	}

	//! The row under `segment` (window coordinates) drawn in `color`.
	int32 UnderlineRow(const BBitmap* picture, BRect segment,
		rgb_color color)
	{
		for (int32 y = (int32)segment.top; y <= (int32)segment.bottom; y++) {
			if (is_line(picture, y, (int32)ceilf(segment.left) + 1,
					(int32)floorf(segment.right) - 1, color))
				return y;
		}
		return -1;
	}

	MessageWindow*					window;
	BView*							panel;
	std::unique_ptr<ShownWindow>	shown;
};

} // namespace


TEST(ToolkitStringView, ClickTextsFindTheirTextAndMessage)
{
	BStringView view(BRect(0, 0, 299, 49), "view",
		"Read the manual first, then the manual's index.",
		new BMessage(kControlMessage));
	EXPECT_EQ(view.CountLines(), 1);

	EXPECT_EQ(view.SetClickText("handbook", BMessage(kManualMessage)), -1);
	EXPECT_EQ(view.SetClickText("", BMessage(kManualMessage)), -1);
	EXPECT_EQ(view.CountClickItems(), 0);

	EXPECT_EQ(view.SetClickText("manual", BMessage(kManualMessage)), 0);
	ASSERT_EQ(view.CountClickItems(), 1);
	const BStringView::ClickItem& manual = view.ClickItemAt(0);
	EXPECT_EQ(manual.Message().what, kManualMessage);
	// The first occurrence, one segment on the one line.
	ASSERT_EQ(manual.CountSegments(), 1);
	BRect frame = manual.Segments()->Frame();
	EXPECT_FLOAT_EQ(frame.left, view.StringWidth("Read the "));
	EXPECT_NEAR(frame.Width(), view.StringWidth("manual"), 0.01);
	EXPECT_EQ(frame.top, 0);
	EXPECT_FLOAT_EQ(frame.bottom, line_height(&view));
	EXPECT_STREQ(manual.Segments()->Text().String(), "manual");
	EXPECT_EQ(manual.Segments()->Next(), nullptr);
	EXPECT_TRUE(manual.Contains(BPoint(frame.left + 2, 5)));
	EXPECT_FALSE(manual.Contains(BPoint(frame.left - 2, 5)));

	// A message without a code: the control's own.
	EXPECT_EQ(view.SetClickText("first", BMessage()), 0);
	EXPECT_EQ(view.ClickItemAt(1).Message().what, kControlMessage);

	// Copies of an item copy its segments.
	BStringView::ClickItem copy(manual);
	ASSERT_NE(copy.Segments(), nullptr);
	EXPECT_NE(copy.Segments(), manual.Segments());
	EXPECT_EQ(copy.Segments()->Frame(), frame);
	copy = view.ClickItemAt(1);
	EXPECT_STREQ(copy.Text().String(), "first");
}


TEST(ToolkitStringView, ItemsWithoutTargetTakeTheControls)
{
	BLooper* looper = new BLooper("targets");
	BHandler* own = new BHandler("own");
	BHandler* control = new BHandler("control");
	looper->Lock();
	looper->AddHandler(own);
	looper->AddHandler(control);
	looper->Unlock();
	looper->Run();

	BStringView view(BRect(0, 0, 299, 49), "view", "Open the guide or the "
		"manual.", new BMessage(kControlMessage));
	EXPECT_EQ(view.SetClickText("guide", *own, BMessage(kGuideMessage)), 0);
	EXPECT_EQ(view.SetClickText("manual", BMessage(kManualMessage)), 0);
	EXPECT_EQ(view.ClickItemAt(0).Target(), BMessenger(own));
	EXPECT_FALSE(view.ClickItemAt(1).Target().IsValid());
	// Without a target an item cannot be invoked.
	BStringView::ClickItem waiting(view.ClickItemAt(1));
	EXPECT_EQ(waiting.Invoke(), B_BAD_VALUE);

	EXPECT_EQ(view.SetTarget(control), B_OK);
	EXPECT_EQ(view.ClickItemAt(0).Target(), BMessenger(own));
	EXPECT_EQ(view.ClickItemAt(1).Target(), BMessenger(control));
	// Items made once the control has a target get it at once.
	EXPECT_EQ(view.SetClickText("Open", BMessage('open')), 0);
	EXPECT_EQ(view.ClickItemAt(2).Target(), BMessenger(control));

	looper->Lock();
	looper->Quit();
}


TEST(ToolkitStringView, PreferredSizeAndAlignment)
{
	BStringView view(BRect(0, 0, 299, 99), "view", "one\ntwo words\n",
		nullptr);
	float width;
	float height;
	view.GetPreferredSize(&width, &height);
	EXPECT_EQ(view.CountLines(), 2);
	EXPECT_EQ(width, ceilf(std::max(view.StringWidth("one"),
		view.StringWidth("two words"))));
	EXPECT_FLOAT_EQ(height, 2 * line_height(&view));
	view.ResizeToPreferred();
	EXPECT_EQ(view.Bounds().Width(), width);

	// A click text moves with the alignment of its line.
	BStringView aligned(BRect(0, 0, 299, 49), "view", "Read the manual.",
		nullptr);
	ASSERT_EQ(aligned.SetClickText("manual", BMessage(kManualMessage)), 0);
	float before = aligned.StringWidth("Read the ");
	float line = aligned.StringWidth("Read the manual.");
	struct Case {
		alignment	align;
		float		left;
	};
	for (const Case& test : {
			Case { B_ALIGN_RIGHT, floorf(299 - line) + before },
			Case { B_ALIGN_CENTER, floorf((299 - line) / 2) + before },
			Case { B_ALIGN_LEFT, before } }) {
		SCOPED_TRACE(test.align);
		aligned.SetAlignment(test.align);
		EXPECT_EQ(aligned.Alignment(), test.align);
		EXPECT_NEAR(aligned.ClickItemAt(0).Segments()->Frame().left,
			test.left, 0.01);
	}

	// A new text wraps anew and takes the click items with it.
	BStringView narrow(BRect(0, 0, 59, 99), "view", "short", nullptr);
	ASSERT_EQ(narrow.SetClickText("short", BMessage(kManualMessage)), 0);
	narrow.SetText("a rather longer text that wraps: short");
	EXPECT_GT(narrow.CountLines(), 2);
	EXPECT_STREQ(narrow.GetText().String(),
		"a rather longer text that wraps: short");
	ASSERT_EQ(narrow.ClickItemAt(0).CountSegments(), 1);
	EXPECT_EQ(narrow.ClickItemAt(0).Segments()->Frame().top,
		(narrow.CountLines() - 1) * line_height(&narrow));
	narrow.GetPreferredSize(&width, &height);
	EXPECT_LE(width, 60);
	EXPECT_FLOAT_EQ(height, narrow.CountLines() * line_height(&narrow));

	// A larger font: the same lines, taller.
	view.ResizeTo(299, 99);
	BFont big(be_plain_font);
	big.SetSize(24);
	view.SetFont(&big);
	view.GetPreferredSize(&width, &height);
	EXPECT_EQ(view.CountLines(), 2);
	EXPECT_FLOAT_EQ(height, 2 * line_height(&view));
	EXPECT_GT(line_height(&view), 20);
}


TEST(ToolkitStringView, ArchivesKeepTextAlignmentAndMessage)
{
	BStringView view(BRect(10, 20, 209, 59), "note", "Read the manual.",
		new BMessage(kControlMessage));
	view.SetAlignment(B_ALIGN_CENTER);
	BMessage archive;
	ASSERT_EQ(view.Archive(&archive), B_OK);
	EXPECT_STREQ(archive.GetString("class", ""),
		"Orv::Experimental::Interface::BStringView");
	EXPECT_STREQ(archive.GetString("_text", ""), "Read the manual.");
	EXPECT_EQ(archive.GetInt32("_align", -1), (int32)B_ALIGN_CENTER);

	std::unique_ptr<BArchivable> object(instantiate_object(&archive));
	BStringView* copy = dynamic_cast<BStringView*>(object.get());
	ASSERT_NE(copy, nullptr);
	EXPECT_STREQ(copy->GetText().String(), "Read the manual.");
	EXPECT_EQ(copy->Alignment(), B_ALIGN_CENTER);
	EXPECT_STREQ(copy->Name(), "note");
	EXPECT_EQ(copy->Frame(), BRect(10, 20, 209, 59));
	ASSERT_NE(copy->Message(), nullptr);
	EXPECT_EQ(copy->Message()->what, kControlMessage);
	EXPECT_EQ(copy->CountLines(), 1);

	// An empty text is left out; an alignment that is none reads as left.
	BStringView empty(BRect(0, 0, 9, 9), "empty", "", nullptr);
	BMessage emptyArchive;
	ASSERT_EQ(empty.Archive(&emptyArchive), B_OK);
	EXPECT_FALSE(emptyArchive.HasString("_text"));
	emptyArchive.ReplaceInt32("_align", 7);
	std::unique_ptr<BArchivable> emptyObject(
		instantiate_object(&emptyArchive));
	BStringView* emptyCopy = dynamic_cast<BStringView*>(emptyObject.get());
	ASSERT_NE(emptyCopy, nullptr);
	EXPECT_EQ(emptyCopy->Alignment(), B_ALIGN_LEFT);
	EXPECT_EQ(emptyCopy->CountLines(), 0);

	// Only an archive of this class makes one.
	BMessage other;
	ASSERT_EQ(BView(BRect(0, 0, 9, 9), "plain", 0, 0).Archive(&other),
		B_OK);
	EXPECT_EQ(BStringView::Instantiate(&other), nullptr);
	EXPECT_EQ(BStringView::Instantiate(nullptr), nullptr);
}


TEST(ToolkitTextField, ArchivesKeepLabelDividerAndValue)
{
	OEI::BTextField field(BRect(5, 5, 6, 6), "version", "Version:", "1.2.3");
	field.SetDivider(90);
	BMessage archive;
	ASSERT_EQ(field.Archive(&archive), B_OK);
	EXPECT_STREQ(archive.GetString("class", ""),
		"Orv::Experimental::Interface::BTextField");
	EXPECT_EQ(archive.GetFloat("_divider", -1), 90);
	EXPECT_STREQ(archive.GetString("_label", ""), "Version:");
	EXPECT_STREQ(archive.GetString("_value_", ""), "1.2.3");

	for (bool deep : { true, false }) {
		SCOPED_TRACE(deep ? "deep" : "shallow");
		BMessage copyArchive;
		ASSERT_EQ(field.Archive(&copyArchive, deep), B_OK);
		std::unique_ptr<BArchivable> object(instantiate_object(&copyArchive));
		OEI::BTextField* copy = dynamic_cast<OEI::BTextField*>(object.get());
		ASSERT_NE(copy, nullptr);
		EXPECT_STREQ(copy->GetLabel().String(), "Version:");
		EXPECT_EQ(copy->GetDivider(), 90);
		EXPECT_STREQ(copy->GetValue().String(), "1.2.3");
		// One value view, whether it came from the archive or not.
		EXPECT_EQ(copy->CountChildren(), 1);
		ASSERT_NE(copy->Value(), nullptr);
		EXPECT_EQ(copy->Value()->Parent(), copy);
		EXPECT_EQ(copy->Value()->Frame().left, 90);
		EXPECT_EQ(copy->Frame(), field.Frame());
	}

	BMessage other;
	BStringView view(BRect(0, 0, 9, 9), "view", "text", nullptr);
	ASSERT_EQ(view.Archive(&other), B_OK);
	EXPECT_EQ(OEI::BTextField::Instantiate(&other), nullptr);
}


TEST_F(StringViewWindowTest, DrawsTextAndUnderlinedLinksInTheLinkColour)
{
	// A link colour apart from the text's, so that each shows on its own.
	const rgb_color kLink = make_color(0, 0, 200);
	ColorOverride link(B_LINK_TEXT_COLOR, kLink);
	const rgb_color background = ui_color(B_PANEL_BACKGROUND_COLOR);
	const rgb_color text = ui_color(B_PANEL_TEXT_COLOR);

	BStringView* view = AddView(BRect(10, 10, 349, 49),
		"Read the manual first.");
	ASSERT_EQ(view->SetClickText("manual", BMessage(kManualMessage)), 0);
	Show();
	std::unique_ptr<BBitmap> picture = shown->Capture();
	ASSERT_NE(picture, nullptr);

	BRect segment = Segment(view, 0);
	window->Lock();
	BRect inView = view->ClickItemAt(0).Segments()->Frame();
	window->Unlock();
	BRect before = InWindow(view, BRect(0, inView.top, inView.left - 3,
		inView.bottom));
	// The plain text is drawn in the text colour, the link in its own.
	EXPECT_GT(count_near(picture.get(), before, text, 40), 10);
	EXPECT_EQ(count_near(picture.get(), before, kLink, 40), 0);
	BRect inside = segment.InsetByCopy(1, 0);
	EXPECT_GT(count_near(picture.get(), inside, kLink, 40), 10);
	EXPECT_EQ(count_near(picture.get(), inside, text, 20), 0);

	// Underlined from its left to its right edge below the baseline, and
	// the plain text is not.
	int32 row = UnderlineRow(picture.get(), segment, kLink);
	ASSERT_GE(row, 0) << "no underline";
	window->Lock();
	font_height height;
	view->GetFontHeight(&height);
	window->Unlock();
	float baseline = segment.top + roundf(height.ascent + height.leading / 2);
	EXPECT_EQ(row, (int32)baseline + 1);
	EXPECT_FALSE(is_line(picture.get(), row, (int32)before.left + 1,
		(int32)before.right - 1, kLink));
	EXPECT_FALSE(is_line(picture.get(), row, (int32)before.left + 1,
		(int32)before.right - 1, text));
	// Nothing spills below the line's text.
	EXPECT_EQ(count_near(picture.get(), BRect(0, segment.bottom + 2,
		picture->Bounds().right, picture->Bounds().bottom), kLink, 40), 0);
	EXPECT_TRUE(near_color(picture->ColorAt(5, 5), background));
}


TEST_F(StringViewWindowTest, ThePointerHoversPressesAndInvokesLinks)
{
	const rgb_color kLink = make_color(0, 0, 200);
	ColorOverride link(B_LINK_TEXT_COLOR, kLink);
	InputClock clock;

	BStringView* view = AddView(BRect(10, 10, 349, 29),
		"Read the manual first.");
	ASSERT_EQ(view->SetClickText("manual", BMessage(kManualMessage)), 0);
	// A narrow view that wraps "the user" over two lines.
	BFont font(be_plain_font);
	float wrap = ceilf(font.StringWidth("Please read the")) + 2;
	BStringView* split = AddView(BRect(10, 40, 10 + wrap, 119),
		"Please read the user guide before you start.");
	ASSERT_EQ(split->SetClickText("the user", BMessage(kGuideMessage)), 0);
	ASSERT_EQ(split->ClickItemAt(0).CountSegments(), 2);
	Show();
	EXPECT_EQ(split->ClickItemAt(0).Segments()->Text(), "the");
	EXPECT_EQ(split->ClickItemAt(0).Segments()->Next()->Text(), "user");

	BRect manual = Segment(view, 0);
	BRect plain = InWindow(view, BRect(2, 2, 12, 12));

	// Over the link: the link cursor; over plain text: the default again.
	HeadlessDisplay::MovePointer(Middle(manual));
	Sync();
	EXPECT_EQ(HeadlessDisplay::CurrentCursor(), BStringView::LinkCursor());
	window->Lock();
	EXPECT_EQ(view->HoveredItem(), 1);
	window->Unlock();
	HeadlessDisplay::MovePointer(Middle(plain));
	Sync();
	ASSERT_NE(HeadlessDisplay::CurrentCursor(), nullptr);
	EXPECT_EQ(HeadlessDisplay::CurrentCursor()->ID(),
		B_CURSOR_ID_SYSTEM_DEFAULT);
	window->Lock();
	EXPECT_EQ(view->HoveredItem(), 0);
	window->Unlock();

	// Either segment of a split link shows the link cursor.
	for (int32 segment = 0; segment < 2; segment++) {
		HeadlessDisplay::MovePointer(Middle(InWindow(split,
			BRect(0, 100, 1, 101))));
		Sync();
		HeadlessDisplay::MovePointer(Middle(Segment(split, 0, segment)));
		Sync();
		EXPECT_EQ(HeadlessDisplay::CurrentCursor(),
			BStringView::LinkCursor()) << "segment " << segment;
		window->Lock();
		EXPECT_EQ(split->HoveredItem(), 1);
		window->Unlock();
	}

	// A click off the links sends nothing.
	clock.Advance(1000000);
	HeadlessDisplay::Click(Middle(plain));
	Sync();
	EXPECT_TRUE(window->Received().empty());

	// Pressed, the link takes the pressed colour; released, it is sent.
	clock.Advance(1000000);
	HeadlessDisplay::MovePointer(Middle(manual));
	HeadlessDisplay::PressButtons();
	Sync();
	window->Lock();
	EXPECT_TRUE(view->IsPressed());
	window->Unlock();
	std::unique_ptr<BBitmap> pressed = shown->Capture();
	ASSERT_NE(pressed, nullptr);
	rgb_color pressedColor = BStringView::PressedLinkColor();
	EXPECT_TRUE(near_color(pressedColor, mix_color(kLink,
		ui_color(B_PANEL_BACKGROUND_COLOR), 128), 0));
	EXPECT_GE(UnderlineRow(pressed.get(), manual, pressedColor), 0);
	EXPECT_EQ(count_near(pressed.get(), manual, kLink, 30), 0);
	EXPECT_TRUE(window->Received().empty());

	HeadlessDisplay::ReleaseButtons();
	Sync();
	EXPECT_TRUE(wait_until([&] { return !window->Received().empty(); }));
	EXPECT_EQ(window->Received(), std::vector<uint32>({ kManualMessage }));
	window->Lock();
	EXPECT_FALSE(view->IsPressed());
	window->Unlock();
	std::unique_ptr<BBitmap> released = shown->Capture();
	EXPECT_GE(UnderlineRow(released.get(), manual, kLink), 0);

	// The second line of the split link invokes it as well.
	clock.Advance(1000000);
	HeadlessDisplay::Click(Middle(Segment(split, 0, 1)));
	Sync();
	EXPECT_TRUE(wait_until([&] { return window->Received().size() == 2; }));
	EXPECT_EQ(window->Received(),
		std::vector<uint32>({ kManualMessage, kGuideMessage }));

	// Pressed on a link and released off it: nothing.
	clock.Advance(1000000);
	HeadlessDisplay::MovePointer(Middle(manual));
	HeadlessDisplay::PressButtons();
	HeadlessDisplay::MovePointer(Middle(plain));
	HeadlessDisplay::ReleaseButtons();
	Sync();
	EXPECT_EQ(window->Received().size(), 2u);

	// A disabled view's links are plain text.
	window->Lock();
	view->SetEnabled(false);
	window->Unlock();
	clock.Advance(1000000);
	HeadlessDisplay::Click(Middle(manual));
	Sync();
	EXPECT_NE(HeadlessDisplay::CurrentCursor(), BStringView::LinkCursor());
	EXPECT_EQ(window->Received().size(), 2u);
}


TEST_F(StringViewWindowTest, ResizingWrapsAnew)
{
	BStringView* view = new BStringView(BRect(10, 10, 349, 149), "text",
		"Burning writes the image to the disc in the drive you chose.",
		nullptr, B_FOLLOW_ALL);
	panel->AddChild(view);
	ASSERT_EQ(view->SetClickText("drive", BMessage(kManualMessage)), 0);
	Show();
	window->Lock();
	int32 wide = view->CountLines();
	window->Unlock();
	EXPECT_LE(wide, 2);

	window->Lock();
	window->ResizeBy(-250, 0);
	window->Unlock();
	Sync();
	window->Lock();
	float width = view->Bounds().Width();
	int32 lines = view->CountLines();
	const BStringView::ClickItem::UIData* segment
		= view->ClickItemAt(0).Segments();
	ASSERT_NE(segment, nullptr);
	BRect frame = segment->Frame();
	window->Unlock();
	EXPECT_EQ(width, 89);
	EXPECT_GT(lines, wide + 2);
	EXPECT_GT(frame.top, 0);
	EXPECT_LE(frame.right, width + 1);
}


TEST_F(StringViewWindowTest, LooksLikeALabelWithLinks)
{
	BStringView* view = AddView(BRect(10, 10, 349, 69),
		"Kilnrite writes CD and DVD media with the disc tools. Read the "
		"manual first, or open the quick guide.\nA second paragraph.");
	ASSERT_EQ(view->SetClickText("manual", BMessage(kManualMessage)), 0);
	ASSERT_EQ(view->SetClickText("open the quick guide",
		BMessage(kGuideMessage)), 0);
	BStringView* centred = AddView(BRect(10, 80, 349, 99),
		"Centred, with a link.");
	centred->SetAlignment(B_ALIGN_CENTER);
	ASSERT_EQ(centred->SetClickText("link", BMessage(kManualMessage)), 0);
	OEI::BTextField* field = new OEI::BTextField(BRect(10, 110, 11, 111),
		"field", "Version:", "1.2.3");
	panel->AddChild(field);
	OEI::BTextField* big = new OEI::BTextField(BRect(10, 130, 11, 131),
		"big", "Size:", "4.7 GB");
	BFont large(be_plain_font);
	large.SetSize(18);
	big->Value()->SetFont(&large);
	big->SetValue("4.7 GB free");
	big->ResizeToPreferred();
	panel->AddChild(big);
	Show();
	std::string path = test_output_folder() + "/stringview.png";
	EXPECT_EQ(HeadlessDisplay::WriteScreenshot(window, path.c_str()), B_OK);
	std::unique_ptr<BBitmap> picture = shown->Capture();
	rgb_color background = ui_color(B_PANEL_BACKGROUND_COLOR);
	EXPECT_GE(lowest_ink_row(picture.get(), InWindow(view, view->Bounds()),
		background), 0);
}
