// The gallery: every standard control and every one of the maker's widgets
// in its states, drawn on the headless display into one picture that the
// run leaves in its build folder ("gallery.png"). Each state must look
// different from its neighbour's, and a few places are checked by colour.

#include "interface/tests/ControlsTestSupport.h"

#include <interface/Alert.h>
#include <interface/Box.h>
#include <interface/Button.h>
#include <interface/CheckBox.h>
#include <interface/ListView.h>
#include <interface/Menu.h>
#include <interface/MenuBar.h>
#include <interface/MenuField.h>
#include <interface/MenuItem.h>
#include <interface/OutlineListView.h>
#include <interface/PopUpMenu.h>
#include <interface/RadioButton.h>
#include <interface/ScrollView.h>
#include <interface/Slider.h>
#include <interface/StatusBar.h>
#include <interface/StringItem.h>
#include <interface/StringView.h>
#include <interface/TextControl.h>
#include <interface/TextView.h>
#include <orvane/BitmapMenuItem.h>
#include <orvane/IconMenu.h>
#include <orvane/Separator.h>
#include <orvane/TrackerIcon.h>
#include <orvane/Widget.h>
#include <support/BootPath.h>
#include <translation/TranslationUtils.h>

#include "interface/demo/ControlsPage.h"

#include <sys/stat.h>

using namespace Orv::Interface;

namespace {

// Each grid cell is 130 by 44 pixels. cell() uses 120 by 34 of them and leaves a 10-pixel gap. The
// first 110 pixels of a row hold its name.
const float kCellWidth = 130;
const float kCellHeight = 44;
const float kLabelWidth = 110;
const int32 kStates = 5;


//! Draws one widget of a row in its look.
class WidgetCell : public BView {
public:
	// The widget is copied into fWidget, so the caller's Widget may go away once the cell is made.
	WidgetCell(BRect frame, const Widget& widget)
		:
		BView(frame, "widget", B_FOLLOW_NONE, B_WILL_DRAW),
		fWidget(widget)
	{
	}

	virtual void Draw(BRect /*updateRect*/)
	{
		// The whole view is the widget's frame, so the widget fills the cell it was given.
		fWidget.Draw(this, Bounds());
	}

private:
	Widget fWidget;
};


//! The frame of state `state` in row `row` (window coordinates).
BRect
cell(int32 row, int32 state)
{
	// Row 2, state 3: left = 110 + 3 × 130 = 500 and top = 10 + 2 × 44 = 98, which gives
	// BRect(500, 98, 619, 131).
	float left = kLabelWidth + state * kCellWidth;
	float top = 10 + row * kCellHeight;
	return BRect(left, top, left + kCellWidth - 11, top + kCellHeight - 11);
}


//! How many pixels differ clearly between two cells of the same size.
int32
differing(const BBitmap* shot, BRect a, BRect b)
{
	// Walks every pixel of a and compares it with the pixel at the same offset in b, so b must be
	// at least as large as a. A pixel counts when near_color with tolerance 12 says the two
	// differ.
	int32 count = 0;
	for (int32 y = 0; y <= a.IntegerHeight(); y++) {
		for (int32 x = 0; x <= a.IntegerWidth(); x++) {
			if (!near_color(shot->ColorAt(a.left + x, a.top + y),
					shot->ColorAt(b.left + x, b.top + y), 12)) {
				count++;
			}
		}
	}
	return count;
}


BBitmap*
swatch(int32 size, rgb_color color)
{
	// Makes a square of one colour; size 16 gives bounds (0,0)-(15,15). The caller gets the bitmap
	// allocated with new.
	BBitmap* bitmap = new BBitmap(BRect(0, 0, size - 1, size - 1), B_RGBA32);
	for (int32 y = 0; y < size; y++) {
		for (int32 x = 0; x < size; x++)
			bitmap->SetColorAt(x, y, color);
	}
	return bitmap;
}


class GalleryTest : public ControlsTest {
protected:
	void SetUp() override
	{
		ControlsTest::SetUp();
		// The width is 110 + 5 × 130 + 10 = 770, the label column plus five cells. The height is
		// changed again at the end to fit the last row.
		window->ResizeTo(kLabelWidth + kStates * kCellWidth + 10, 800);
	}

	//! Starts a row named `name`; its cells follow with Add().
	void Row(const char* name)
	{
		// The new row's index is the count of rows before it, so cell() and the names in fRows
		// line up with the order of Row() calls.
		fRow = fRows.size();
		fRows.push_back(name);
		BRect frame = cell(fRow, 0);
		// The label runs from x 10 to 105 and ends before the first cell at 110. It is 16 pixels
		// high, at the cell's top.
		panel->AddChild(new BStringView(BRect(10, frame.top, kLabelWidth - 5,
			frame.top + 16), name, name));
	}

	BRect Cell(int32 state) const { return cell(fRow, state); }

	//! A list item the test keeps (lists own none of theirs).
	BStringItem* Item(const char* text)
	{
		fItems.emplace_back(new BStringItem(text));
		return fItems.back().get();
	}

	void TearDown() override
	{
		// The window goes before the items its lists show.
		shown.reset();
		fItems.clear();
		ControlsTest::TearDown();
	}

	std::vector<std::unique_ptr<BStringItem>> fItems;

	std::vector<std::string>	fRows;
	int32						fRow = 0;
};

} // namespace


TEST_F(GalleryTest, EveryControlAndWidgetInItsStates)
{
	// Buttons: plain, default, pressed, disabled, focused. Check boxes
	// and radio buttons: off, on, disabled off, disabled on, long label.
	Row("BButton");
	BButton* buttons[kStates];
	for (int32 i = 0; i < kStates; i++) {
		BRect frame = Cell(i);
		// Buttons are 25 pixels high inside the 34-pixel cell.
		frame.bottom = frame.top + 24;
		buttons[i] = new BButton(frame, "button", "Burn",
			new BMessage('butn'));
		panel->AddChild(buttons[i]);
	}
	// State 1 is the default button. State 2 shows the pressed look by holding its value on. State
	// 3 is disabled, and state 4 gets the focus once the window is shown.
	buttons[1]->MakeDefault(true);
	buttons[2]->SetValue(B_CONTROL_ON);
	buttons[3]->SetEnabled(false);

	Row("BCheckBox");
	BCheckBox* checks[kStates];
	for (int32 i = 0; i < kStates; i++) {
		checks[i] = new BCheckBox(Cell(i), "check", "Overburn",
			new BMessage('chck'));
		panel->AddChild(checks[i]);
	}
	checks[1]->SetValue(B_CONTROL_ON);
	checks[2]->SetEnabled(false);
	checks[3]->SetValue(B_CONTROL_ON);
	checks[3]->SetEnabled(false);

	Row("BRadioButton");
	BRadioButton* radios[kStates];
	for (int32 i = 0; i < kStates; i++) {
		// Each in a view of its own, so that they make no group.
		BView* holder = new BView(Cell(i), "holder", B_FOLLOW_NONE, 0);
		// The holder takes the panel's view colour so that its backdrop matches the rest of the
		// row.
		holder->SetViewColor(panel->ViewColor());
		radios[i] = new BRadioButton(holder->Bounds(), "radio", "ISO 9660",
			new BMessage('radi'));
		holder->AddChild(radios[i]);
		panel->AddChild(holder);
	}
	radios[1]->SetValue(B_CONTROL_ON);
	radios[2]->SetEnabled(false);
	radios[3]->SetValue(B_CONTROL_ON);
	radios[3]->SetEnabled(false);

	Row("BTextControl");
	BTextControl* texts[kStates];
	for (int32 i = 0; i < kStates; i++) {
		BRect frame = Cell(i);
		frame.bottom = frame.top + 20;
		texts[i] = new BTextControl(frame, "text", "Label:",
			i == 0 ? "" : "Kilnrite", new BMessage('text'));
		// The label gets the first 40 pixels of the control.
		texts[i]->SetDivider(40);
		panel->AddChild(texts[i]);
	}
	texts[2]->SetEnabled(false);

	Row("BSlider");
	BSlider* sliders[kStates];
	for (int32 i = 0; i < kStates; i++) {
		BRect frame = Cell(i);
		// Six extra pixels make room for the hash marks below the bar.
		frame.bottom += 6;
		sliders[i] = new BSlider(frame, "slider", nullptr,
			new BMessage('sldr'), 0, 100);
		sliders[i]->SetHashMarks(B_HASH_MARKS_BOTTOM);
		panel->AddChild(sliders[i]);
	}
	// States 1 and 3 share the midpoint and 3 is disabled. State 2 is at the maximum, and state 4
	// keeps its starting value but shows limit labels.
	sliders[1]->SetValue(50);
	sliders[2]->SetValue(100);
	sliders[3]->SetValue(50);
	sliders[3]->SetEnabled(false);
	sliders[4]->SetLimitLabels("1x", "48x");

	Row("BStatusBar");
	BStatusBar* bars[kStates];
	for (int32 i = 0; i < kStates; i++) {
		bars[i] = new BStatusBar(Cell(i), "status", nullptr, nullptr);
		bars[i]->SetMaxValue(100);
		panel->AddChild(bars[i]);
		// Update adds its argument to the bar's value, so the bars hold 0, 25, 50, 75 and 100 of
		// 100.
		bars[i]->Update(i * 25);
	}

	Row("Lists");
	// The three scrolled views are built at the origin. The scroll view takes its frame from its
	// target, and MoveTo then puts the whole unit into its cell.
	BListView* list = new BListView(BRect(0, 0, 100, 28), "list");
	list->AddItem(Item("Track 1"));
	list->AddItem(Item("Track 2"));
	// Selects the second row, "Track 2", so that the highlight shows.
	list->Select(1);
	BScrollView* listScroll = new BScrollView("listscroll", list,
		B_FOLLOW_NONE, 0, false, true);
	listScroll->MoveTo(Cell(0).LeftTop());
	panel->AddChild(listScroll);
	BOutlineListView* outline = new BOutlineListView(BRect(0, 0, 100, 28),
		"outline");
	BStringItem* top = Item("Sources");
	outline->AddItem(top);
	// "main.cpp" sits under "Sources" as its child.
	outline->AddUnder(Item("main.cpp"), top);
	BScrollView* outlineScroll = new BScrollView("outlinescroll", outline,
		B_FOLLOW_NONE, 0, false, true);
	outlineScroll->MoveTo(Cell(1).LeftTop());
	panel->AddChild(outlineScroll);
	BTextView* textView = new BTextView(BRect(0, 0, 100, 28), "textview",
		BRect(2, 2, 98, 26), B_FOLLOW_NONE, B_WILL_DRAW);
	textView->SetText("Text view");
	BScrollView* textScroll = new BScrollView("textscroll", textView,
		B_FOLLOW_NONE, 0, false, true);
	textScroll->MoveTo(Cell(2).LeftTop());
	panel->AddChild(textScroll);
	BBox* box = new BBox(Cell(3), "box");
	box->SetLabel("Box");
	panel->AddChild(box);
	panel->AddChild(new BStringView(Cell(4), "stringview", "String view"));

	Row("Menus");
	// The menu bar spans the union of cells 0 and 1.
	BMenuBar* bar = new BMenuBar(Cell(0) | Cell(1), "menubar",
		B_FOLLOW_NONE);
	BMenu* appMenu = new BMenu("App");
	appMenu->AddItem(new BMenuItem("About", nullptr));
	// The App menu is given a green 16-pixel swatch. A probe later looks for that green in the
	// first cell of this row.
	bar->AddItem(new BIconMenu(appMenu, swatch(16, make_color(0, 150, 0))));
	bar->AddItem(new BMenu("Project"));
	bar->AddItem(new BMenu("File"));
	panel->AddChild(bar);
	BPopUpMenu* popUp = new BPopUpMenu("File System");
	popUp->AddItem(new BMenuItem("ISO 9660", nullptr));
	popUp->AddItem(new BMenuItem("UDF", nullptr));
	popUp->ItemAt(1)->SetMarked(true);
	BRect fieldFrame = Cell(2);
	// The field spans cells 2 and 3 and is 23 pixels high.
	fieldFrame.right = Cell(3).right;
	fieldFrame.bottom = fieldFrame.top + 22;
	panel->AddChild(new BMenuField(fieldFrame, "menufield", "FS:", popUp));
	BMenu* column = new BMenu("column");
	column->AddItem(new BBitmapMenuItem("Burn", swatch(16,
		make_color(200, 0, 0)), nullptr));
	// The Erase item has the same red swatch but is disabled. The probe later expects no pixel
	// near that red in its half of the menu.
	BBitmapMenuItem* disabledItem = new BBitmapMenuItem("Erase",
		swatch(16, make_color(200, 0, 0)), nullptr);
	disabledItem->SetEnabled(false);
	column->AddItem(disabledItem);
	// The menu is placed in cell 4 as a view of its own, and ResizeToPreferred sizes it to its two
	// items once it is attached.
	column->MoveTo(Cell(4).LeftTop());
	panel->AddChild(column);
	column->ResizeToPreferred();

	Row("BSeparator");
	panel->AddChild(new BSeparator(Cell(0), "plain"));
	panel->AddChild(new BSeparator(Cell(1), "left", "Options"));
	panel->AddChild(new BSeparator(Cell(2), "centre", "Options",
		B_HORIZONTAL, B_ALIGN_CENTER));
	panel->AddChild(new BSeparator(Cell(3), "right", "Options",
		B_HORIZONTAL, B_ALIGN_RIGHT));
	BRect upright = Cell(4);
	// The vertical separator is 10 pixels wide, at the cell's left edge.
	upright.right = upright.left + 9;
	panel->AddChild(new BSeparator(upright, "upright", nullptr, B_VERTICAL));

	Row("Widget");
	Widget widgets[kStates];
	for (Widget& widget : widgets)
		widget.SetCornerRadius(4);
	widgets[1].SetShadow(true);
	widgets[1].SetFaceType(kFaceGlossy);
	widgets[2].SetFocused(true);
	widgets[3].SetEnabled(false);
	// 287 is 0x11f: the face plus the left, top-left, top, top-right and right pieces. The bottom
	// corners and the bottom edge are left open, as for a tab, and the gradient runs upward.
	widgets[4].SetPartsMask(287);
	widgets[4].SetGradientDirection(kGradientBottomToTop);
	for (int32 i = 0; i < kStates; i++)
		panel->AddChild(new WidgetCell(Cell(i), widgets[i]));

	Row("Tracker icons");
	const char* iconFiles[] = { "burn.svg", "folder.svg", "package.svg",
		"sound.svg", "alert2.svg" };
	for (int32 i = 0; i < kStates; i++) {
		// path only names the icon in a failure message; the icon itself is loaded from the
		// installed copy.
		BString path("/boot/beos/etc/icons/svg/");
		path << iconFiles[i];
		// The test's private /boot has no system data: use the installed.
		BString installed = installed_data_folder() << "/etc/icons/svg/"
			<< iconFiles[i];
		std::unique_ptr<BBitmap> icon(Orv::Tracker::GetTrackerIcon(
			installed.String(), 32));
		// The ASSERT ends the test if an icon cannot be loaded at 32 pixels.
		ASSERT_NE(icon, nullptr) << path.String();
		BView* holder = new BView(Cell(i), "icon", B_FOLLOW_NONE, B_WILL_DRAW);
		holder->SetViewColor(panel->ViewColor());
		holder->SetViewBitmap(icon.get(), icon->Bounds(), icon->Bounds());
		panel->AddChild(holder);
	}

	// The last check box and radio button carry longer labels; only one
	// view of a window can have the focus, the last button.
	checks[4]->SetLabel("Overburn the disc");
	radios[4]->SetLabel("Joliet names");
	Show();
	Focus(buttons[4]);
	Sync();

	// An alert, shown beside and pictured into the gallery's last row.
	BAlert* alert = new BAlert("Gallery", "Erase the disc?", "Cancel",
		"Erase", nullptr, B_WIDTH_AS_USUAL, B_WARNING_ALERT);
	// With a null invoker, Go returns at once instead of waiting for a button. The test can then
	// capture the alert and ask it to quit.
	alert->Go((BInvoker*)nullptr);
	HeadlessDisplay::Sync(alert);
	std::unique_ptr<BBitmap> alertShot(HeadlessDisplay::Capture(alert));
	ASSERT_NE(alertShot, nullptr);
	BMessenger(alert).SendMessage(B_QUIT_REQUESTED);
	Row("BAlert");
	// The window now runs its own thread, so the view is added and the window resized while it is
	// locked.
	window->Lock();
	// The picture keeps the capture's size and is placed at the top-left of the row's first cell.
	BRect alertFrame = alertShot->Bounds().OffsetToCopy(Cell(0).LeftTop());
	BView* alertPicture = new BView(alertFrame, "alert", B_FOLLOW_NONE,
		B_WILL_DRAW);
	alertPicture->SetViewBitmap(alertShot.get(), alertShot->Bounds(),
		alertPicture->Bounds());
	panel->AddChild(alertPicture);
	// The window is resized to end 10 pixels below the alert picture.
	window->ResizeTo(window->Bounds().Width(), alertFrame.bottom + 10);
	window->Unlock();
	Sync();

	std::unique_ptr<BBitmap> shot = shown->Capture();
	ASSERT_NE(shot, nullptr);

	// Each state of a control row looks different from the row's first.
	for (int32 row = 0; row < 9; row++) {
		if (fRows[row] == "Lists" || fRows[row] == "Menus")
			continue;
		for (int32 state = 1; state < kStates; state++) {
			SCOPED_TRACE(fRows[row] + " state " + std::to_string(state));
			// States 3 and 4 of the text controls are set up as state 1 and are not compared.
			if (fRows[row] == "BTextControl" && state >= 3)
				continue;
			// More than 4 clearly differing pixels counts as a different look.
			EXPECT_GT(differing(shot.get(), cell(row, 0), cell(row, state)),
				4);
		}
	}

	// Probe points: the pressed button is darker than the plain one; the
	// status bars fill from the left in proportion; the list's selected row
	// and the icon menu's icon show; the disabled bitmap item is fainter.
	rgb_color plain = shot->ColorAt(cell(0, 0).left + 10, cell(0, 0).top + 12);
	// Both probes sit 10 pixels right and 12 down inside their button, within its 25-pixel height.
	// A smaller sum of the channels means darker.
	rgb_color pressed = shot->ColorAt(cell(0, 2).left + 10,
		cell(0, 2).top + 12);
	EXPECT_LT(pressed.red + pressed.green + pressed.blue,
		plain.red + plain.green + plain.blue);
	// The left 41 columns of the empty bar (state 0) and the full bar (state 4) must differ in
	// more than 20 pixels.
	BRect empty = cell(5, 0);
	BRect full = cell(5, 4);
	EXPECT_GT(differing(shot.get(), BRect(empty.left, empty.top,
		empty.left + 40, empty.bottom), BRect(full.left, full.top,
		full.left + 40, full.bottom)), 20);
	// Row 7 is Menus, and its first cell holds the menu bar with the green swatch.
	EXPECT_TRUE(any_pixel_near(shot.get(), cell(7, 0), make_color(0, 150, 0),
		6));
	window->Lock();
	// The column menu's frame is read under the lock. It is then split into a top half for Burn
	// and the rest for Erase, which takes both rows to be of equal height.
	BRect columnFrame = column->Frame();
	window->Unlock();
	BRect burnRow(columnFrame.left, columnFrame.top, columnFrame.right,
		columnFrame.top + columnFrame.Height() / 2);
	BRect eraseRow(columnFrame.left, burnRow.bottom + 1, columnFrame.right,
		columnFrame.bottom);
	EXPECT_TRUE(any_pixel_near(shot.get(), burnRow, make_color(200, 0, 0), 6));
	EXPECT_FALSE(any_pixel_near(shot.get(), eraseRow, make_color(200, 0, 0),
		6));
	// The icons drew something in their cells.
	for (int32 i = 0; i < kStates; i++) {
		BRect iconCell = cell(9, i);
		EXPECT_FALSE(any_pixel_near(shot.get(), BRect(iconCell.left + 12,
			iconCell.top + 12, iconCell.left + 20, iconCell.top + 20),
			panel->ViewColor(), 2)) << iconFiles[i];
	}
	// The alert's picture is in the gallery.
	EXPECT_TRUE(near_color(shot->ColorAt(alertFrame.left + 40,
		alertFrame.top + 40), alertShot->ColorAt(40, 40), 4));

	std::string path = std::string(ORVANE_TEST_OUTPUT_DIR) + "/gallery.png";
	// The screenshot is read back and must have the capture's bounds, so the file holds the whole
	// window.
	ASSERT_EQ(HeadlessDisplay::WriteScreenshot(window, path.c_str()), B_OK);
	std::unique_ptr<BBitmap> written(BTranslationUtils::GetBitmapFile(
		path.c_str()));
	ASSERT_NE(written, nullptr);
	EXPECT_EQ(written->Bounds(), shot->Bounds());
}


TEST_F(ControlsTest, DemoControlsPageHoldsEveryControlAndReports)
{
	// Bounds of 639 by 459 make the window 640 by 460 pixels.
	window->ResizeTo(639, 459);
	ControlsPage* page = new ControlsPage(panel->Bounds());
	panel->AddChild(page);
	Show();

	// These are the views the page must hold, looked up by name under the window's lock.
	const char* names[] = { "button", "disabled", "check", "Data", "name",
		"speed", "progress", "textscroll", "separator", "widgets",
		"listscroll", "outlinescroll", "filesystem", "box", "string",
		"alert", "report" };
	window->Lock();
	for (const char* name : names)
		EXPECT_NE(page->FindView(name), nullptr) << name;
	BView* report = page->FindView("report");
	window->Unlock();

	// ClickOn runs outside the lock; the lock is taken again only to read the report text.
	ClickOn(page->FindView("button"));
	window->Lock();
	EXPECT_STREQ(static_cast<BStringView*>(report)->Text(),
		"The button was pressed.");
	window->Unlock();

	std::string path = std::string(ORVANE_TEST_OUTPUT_DIR)
		+ "/demo-controls.png";
	EXPECT_EQ(HeadlessDisplay::WriteScreenshot(window, path.c_str()), B_OK);
}
