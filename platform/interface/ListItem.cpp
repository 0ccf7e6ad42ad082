/*
 * Holds the per-row state a list view needs: measured size, selection, enabled flag, outline level
 * and expansion. Every accessor is a plain field read or write; only Update() computes anything.
 * fHasSubitems is only read here; BOutlineListView, a friend, can write it.
 */
#include <interface/ListItem.h>

#include <interface/Font.h>
#include <interface/View.h>

#include <math.h>

BListItem::BListItem(uint32 outlineLevel, bool expanded)
	:
	fWidth(0),
	fHeight(0),
	fLevel(outlineLevel),
	fSelected(false),
	fEnabled(true),
	fExpanded(expanded),
	fHasSubitems(false)
{
}


BListItem::~BListItem()
{
}


void
BListItem::Update(BView* owner, const BFont* font)
{
	font_height height;
	font->GetHeight(&height);
	// Rounds the line height up and adds one pixel. For example, ascent 10, descent 3 and leading
	// 1.5 give ceil(14.5)+1 = 16.
	fHeight = ceilf(height.ascent + height.descent + height.leading) + 1;
	// Takes the owner's width at this moment, or 0 with no owner; it changes only when Update()
	// runs again.
	fWidth = owner != nullptr ? owner->Bounds().Width() : 0;
}


float BListItem::Height() const { return fHeight; }
float BListItem::Width() const { return fWidth; }
void BListItem::SetHeight(float height) { fHeight = height; }
void BListItem::SetWidth(float width) { fWidth = width; }
bool BListItem::IsSelected() const { return fSelected; }
void BListItem::Select() { fSelected = true; }
void BListItem::Deselect() { fSelected = false; }
void BListItem::SetEnabled(bool enabled) { fEnabled = enabled; }
bool BListItem::IsEnabled() const { return fEnabled; }
uint32 BListItem::OutlineLevel() const { return fLevel; }
void BListItem::SetOutlineLevel(uint32 level) { fLevel = level; }
bool BListItem::IsExpanded() const { return fExpanded; }
void BListItem::SetExpanded(bool expanded) { fExpanded = expanded; }
bool BListItem::HasSubitems() const { return fHasSubitems; }
