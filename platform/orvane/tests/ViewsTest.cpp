// The maker's views and menu items: the labelled separator, the stacked
// view manager, the bitmap menu item and the icon menu.

#include "interface/tests/ControlsTestSupport.h"

#include <interface/MenuBar.h>
#include <interface/Menu.h>
#include <orvane/BitmapMenuItem.h>
#include <orvane/IconMenu.h>
#include <orvane/Separator.h>
#include <orvane/StackedViewManager.h>

using Orv::Interface::BBitmapMenuItem;
using Orv::Interface::BIconMenu;
using Orv::Interface::BSeparator;
using Orv::Interface::BStackedViewManager;

namespace {

BBitmap*
solid_bitmap(int32 size, rgb_color color)
{
	BBitmap* bitmap = new BBitmap(BRect(0, 0, size - 1, size - 1), B_RGBA32);
	for (int32 y = 0; y < size; y++) {
		for (int32 x = 0; x < size; x++)
			bitmap->SetColorAt(x, y, color);
	}
	return bitmap;
}

//! A menu item that tells the room its content needs.
template<typename Item>
class SizedItem : public Item {
public:
	using Item::Item;

	void ContentSize(float* width, float* height)
	{
		this->GetContentSize(width, height);
	}
};

} // namespace


TEST_F(ControlsTest, SeparatorBreaksItsEngravedLineForTheLabel)
{
	BSeparator* plain = new BSeparator(BRect(10, 10, 209, 29), "plain");
	BSeparator* labelled = new BSeparator(BRect(10, 40, 209, 59), "labelled",
		"Options");
	BSeparator* centred = new BSeparator(BRect(10, 70, 209, 89), "centred",
		"Options", B_HORIZONTAL, B_ALIGN_CENTER);
	BSeparator* upright = new BSeparator(BRect(240, 10, 249, 99), "upright",
		nullptr, B_VERTICAL);
	panel->AddChild(plain);
	panel->AddChild(labelled);
	panel->AddChild(centred);
	panel->AddChild(upright);
	Show();
	std::unique_ptr<BBitmap> shot = shown->Capture();

	rgb_color panelColor = ui_color(B_PANEL_BACKGROUND_COLOR);
	rgb_color dark = tint_color(panelColor, B_DARKEN_2_TINT);
	rgb_color light = tint_color(panelColor, B_LIGHTEN_2_TINT);
	// The line runs through the middle, a dark row over a light one.
	EXPECT_PIXEL(shot.get(), 100, 19, dark);
	EXPECT_PIXEL(shot.get(), 100, 20, light);
	EXPECT_PIXEL(shot.get(), 244, 50, dark);
	EXPECT_PIXEL(shot.get(), 245, 50, light);

	// Where the label stands there is text and no line; the line goes on
	// after it.
	window->Lock();
	BRect label = labelled->LabelFrame();
	BRect middle = centred->LabelFrame();
	window->Unlock();
	EXPECT_EQ(label.left, 8);
	EXPECT_NEAR((middle.left + middle.right) / 2, 100, 1.5);
	EXPECT_TRUE(any_pixel_near(shot.get(), BRect(10 + label.left, 40,
		10 + label.right, 59), ui_color(B_PANEL_TEXT_COLOR), 60));
	EXPECT_PIXEL(shot.get(), 10 + (int32)label.left - 2, 49, panelColor);
	EXPECT_PIXEL(shot.get(), 200, 49, dark);
	EXPECT_PIXEL(shot.get(), 12, 79, dark);

	// Its preferred size holds the label.
	window->Lock();
	float width;
	float height;
	labelled->GetPreferredSize(&width, &height);
	labelled->SetLabel(nullptr);
	EXPECT_FALSE(labelled->LabelFrame().IsValid());
	window->Unlock();
	EXPECT_GE(width, label.Width() + 16);
	EXPECT_GE(height, 10);
}


TEST_F(ControlsTest, StackedViewManagerShowsExactlyOneView)
{
	BStackedViewManager* stack = new BStackedViewManager(
		BRect(10, 10, 109, 109), "stack");
	panel->AddChild(stack);
	EXPECT_EQ(stack->CurrentView(), nullptr);
	EXPECT_EQ(stack->CurrentIndex(), -1);
	EXPECT_EQ(stack->SetCurrentView(0), B_BAD_INDEX);

	const rgb_color kColors[3] = { make_color(200, 0, 0),
		make_color(0, 200, 0), make_color(0, 0, 200) };
	BView* pages[3];
	for (int32 i = 0; i < 3; i++) {
		pages[i] = new BView(stack->Bounds(), ("page" + std::to_string(i))
			.c_str(), B_FOLLOW_ALL, B_WILL_DRAW);
		pages[i]->SetViewColor(kColors[i]);
		stack->AddView(pages[i]);
	}
	Show();

	auto shows = [&](int32 index) {
		window->Lock();
		int32 hidden = 0;
		for (int32 i = 0; i < stack->CountViews(); i++)
			hidden += stack->ViewAt(i)->IsHidden() ? 1 : 0;
		bool one = hidden == stack->CountViews() - 1
			&& stack->CurrentIndex() == index
			&& !stack->CurrentView()->IsHidden();
		window->Unlock();
		return one;
	};

	EXPECT_TRUE(shows(0));
	std::unique_ptr<BBitmap> shot = shown->Capture();
	EXPECT_PIXEL(shot.get(), 50, 50, kColors[0]);

	window->Lock();
	EXPECT_EQ(stack->SetCurrentView(2), B_OK);
	EXPECT_EQ(stack->SetCurrentView(7), B_BAD_INDEX);
	EXPECT_EQ(stack->SetCurrentView(panel), B_BAD_VALUE);
	window->Unlock();
	EXPECT_TRUE(shows(2));
	shot = shown->Capture();
	EXPECT_PIXEL(shot.get(), 50, 50, kColors[2]);

	// Taking out the current view puts the one that took its place on
	// show; a removed view is shown again for its next parent.
	window->Lock();
	EXPECT_TRUE(stack->RemoveView(pages[2]));
	EXPECT_FALSE(pages[2]->IsHidden());
	EXPECT_EQ(stack->CurrentView(), pages[1]);
	EXPECT_TRUE(stack->RemoveView(pages[0]));
	EXPECT_FALSE(pages[0]->IsHidden());
	EXPECT_EQ(stack->CurrentView(), pages[1]);
	EXPECT_FALSE(stack->RemoveView(pages[0]));
	window->Unlock();
	EXPECT_TRUE(shows(0));
	shot = shown->Capture();
	EXPECT_PIXEL(shot.get(), 50, 50, kColors[1]);
	delete pages[0];
	delete pages[2];
}


TEST_F(ControlsTest, BitmapMenuItemAndIconMenuShowTheirPictures)
{
	BMenuBar* bar = new BMenuBar(BRect(0, 0, 299, 19), "bar");
	BMenu* appMenu = new BMenu("App");
	appMenu->AddItem(new BMenuItem("About", new BMessage('abou')));
	BIconMenu* iconMenu = new BIconMenu(appMenu,
		solid_bitmap(16, make_color(0, 160, 0)));
	bar->AddItem(iconMenu);
	BMenu* fileMenu = new BMenu("File");
	SizedItem<BBitmapMenuItem>* item = new SizedItem<BBitmapMenuItem>("Burn",
		solid_bitmap(18, make_color(200, 0, 0)), new BMessage('burn'));
	fileMenu->AddItem(item);
	bar->AddItem(fileMenu);
	window->AddChild(bar);
	Show();

	std::unique_ptr<BBitmap> shot = shown->Capture();
	window->Lock();
	BRect iconFrame = iconMenu->Frame();
	window->Unlock();
	// The application menu shows its icon, not its name.
	EXPECT_TRUE(any_pixel_near(shot.get(), iconFrame, make_color(0, 160, 0),
		4));
	EXPECT_EQ(iconMenu->Submenu(), appMenu);
	EXPECT_NE(iconMenu->Icon(), nullptr);

	// The bitmap item makes room for its picture and keeps a bitmap that
	// a tool bar can copy; replacing it frees the old one.
	float width = 0;
	float height = 0;
	float plainWidth = 0;
	window->Lock();
	item->ContentSize(&width, &height);
	SizedItem<BMenuItem> plain("Burn", nullptr);
	fileMenu->AddItem(&plain);
	plain.ContentSize(&plainWidth, nullptr);
	fileMenu->RemoveItem(&plain);
	window->Unlock();
	EXPECT_GE(width, plainWidth + 18);
	EXPECT_GE(height, 18);
	ASSERT_NE(item->Bitmap(), nullptr);
	EXPECT_EQ(item->Bitmap()->Bounds(), BRect(0, 0, 17, 17));
	window->Lock();
	item->SetBitmap(solid_bitmap(12, make_color(0, 0, 200)));
	window->Unlock();
	EXPECT_EQ(item->Bitmap()->Bounds(), BRect(0, 0, 11, 11));

	// Drawn in a menu, the item shows its picture before its label.
	BMenu* column = new BMenu("column");
	column->AddItem(new BBitmapMenuItem("Erase",
		solid_bitmap(16, make_color(0, 0, 200)), new BMessage('eras')));
	column->MoveTo(20, 60);
	window->Lock();
	panel->AddChild(column);
	column->ResizeToPreferred();
	BRect columnFrame = column->Frame();
	window->Unlock();
	shot = shown->Capture();
	EXPECT_TRUE(any_pixel_near(shot.get(), columnFrame,
		make_color(0, 0, 200), 4));
}
