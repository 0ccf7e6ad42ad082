/*
 * Shows a menu-bar item as an icon instead of its text label, using BMenuItem's content-size and
 * content-drawing hooks. The item owns its bitmap. When none is given, it loads the running
 * program's mini icon: it resolves /proc/self/exe and asks that file's node info for the icon.
 * Without a valid icon, sizing and drawing fall back to the inherited label behaviour.
 */
#include <orvane/IconMenu.h>

#include <interface/Bitmap.h>
#include <interface/Menu.h>
#include <storage/Node.h>
#include <storage/NodeInfo.h>

#include <limits.h>
#include <math.h>
#include <unistd.h>

namespace Orv {
namespace Interface {

BIconMenu::BIconMenu(BMenu* menu, BBitmap* icon)
	:
	BMenuItem(menu),
	fIcon(icon != nullptr ? icon : ApplicationIcon())
{
}


BIconMenu::~BIconMenu()
{
	delete fIcon;
}


const BBitmap*
BIconMenu::Icon() const
{
	return fIcon;
}


BBitmap*
BIconMenu::ApplicationIcon()
{
	char path[PATH_MAX];
	ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
	if (length <= 0)
		return nullptr;
	path[length] = '\0';
	BNode node(path);
	BNodeInfo info(&node);
	if (info.InitCheck() != B_OK)
		return nullptr;
	BBitmap* icon = new BBitmap(BRect(0, 0, B_MINI_ICON - 1, B_MINI_ICON - 1),
		B_RGBA32);
	if (icon->InitCheck() != B_OK || info.GetIcon(icon, B_MINI_ICON) != B_OK) {
		delete icon;
		return nullptr;
	}
	return icon;
}


void
BIconMenu::GetContentSize(float* width, float* height)
{
	// The content size is the icon's pixel size, with the height raised to the label's so the row
	// keeps its text height. A 16×16 icon beside a 20-high label gives 16 × 20.
	if (fIcon == nullptr || !fIcon->IsValid()) {
		BMenuItem::GetContentSize(width, height);
		return;
	}
	float labelHeight = 0;
	BMenuItem::GetContentSize(nullptr, &labelHeight);
	if (width != nullptr)
		*width = fIcon->Bounds().IntegerWidth() + 1;
	if (height != nullptr)
		*height = fmaxf(fIcon->Bounds().IntegerHeight() + 1, labelHeight);
}


void
BIconMenu::DrawContent()
{
	BMenu* menu = Menu();
	if (menu == nullptr)
		return;
	if (fIcon == nullptr || !fIcon->IsValid()) {
		BMenuItem::DrawContent();
		return;
	}
	float contentHeight = 0;
	GetContentSize(nullptr, &contentHeight);
	BPoint pen = menu->PenLocation();
	// Centres the icon vertically in the content height: with content 20 and an icon 16 high, the
	// top is pen.y + 2.
	float top = floorf(pen.y + (contentHeight - fIcon->Bounds().IntegerHeight()
		- 1) / 2);
	menu->PushState();
	menu->SetDrawingMode(B_OP_ALPHA);
	menu->SetBlendingMode(B_PIXEL_ALPHA, B_ALPHA_OVERLAY);
	menu->DrawBitmap(fIcon, BPoint(pen.x, top));
	menu->PopState();
}

} // namespace Interface
} // namespace Orv
