/*
 * Each click item owns a singly linked chain of UIData segments, one per display line it shows on.
 * Copying an item or a segment copies the whole chain node by node, so no two chains share a node,
 * and a chain is freed in a loop rather than by recursion. SetSegments rebuilds the chain from
 * computed ClickSegment values. Contains() and Invalidate() walk that chain, and Invoke() sends a
 * copy of the stored message to the stored messenger.
 */
#include "ClickItem.h"

#include "ClickSegments.h"

#include <interface/View.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

// #pragma mark - UIData


ClickItem::UIData::UIData(BRect frame, const BString& text)
	:
	fFrame(frame),
	fText(text),
	fNext(nullptr)
{
}


// Only this node takes `other`'s frame and text directly; every later node is a new copy appended
// in order, so the two chains end up with no node in common.
ClickItem::UIData::UIData(const UIData& other)
	:
	fFrame(other.fFrame),
	fText(other.fText),
	fNext(nullptr)
{
	UIData* last = this;
	for (const UIData* from = other.fNext; from != nullptr;
			from = from->fNext) {
		// The two-argument constructor gives each copy a null fNext, and the loop links it. The
		// copy constructor would instead copy that node's whole tail again.
		last->fNext = new UIData(from->fFrame, from->fText);
		last = last->fNext;
	}
}


// Deleting the head of a chain frees every segment after it as well.
ClickItem::UIData::~UIData()
{
	_DeleteNext();
}


ClickItem::UIData&
ClickItem::UIData::operator=(const UIData& other)
{
	if (this == &other)
		return *this;
	// Copied first: `other` may be one of the segments after this one.
	UIData copy(other);
	// The old tail is freed only after `copy` holds the new chain, so `other` stays readable even
	// if it was part of that tail.
	_DeleteNext();
	fFrame = copy.fFrame;
	fText = copy.fText;
	fNext = copy.fNext;
	// Without this, `copy`'s destructor would free the nodes this segment now owns.
	copy.fNext = nullptr;
	return *this;
}


BRect
ClickItem::UIData::Frame() const
{
	return fFrame;
}


const BString&
ClickItem::UIData::Text() const
{
	return fText;
}


const ClickItem::UIData*
ClickItem::UIData::Next() const
{
	return fNext;
}


void
ClickItem::UIData::SetNext(UIData* next)
{
	// Passing the current follower must not delete it before it is stored again.
	if (next == fNext)
		return;
	_DeleteNext();
	fNext = next;
}


void
ClickItem::UIData::_DeleteNext()
{
	// One by one rather than recursively: a chain is as long as the lines
	// a click text spans.
	UIData* next = fNext;
	fNext = nullptr;
	while (next != nullptr) {
		UIData* after = next->fNext;
		// Detached first, so that the deleted node's own destructor finds no tail and does not
		// free what this loop is still walking.
		next->fNext = nullptr;
		delete next;
		next = after;
	}
}


// #pragma mark - ClickItem


ClickItem::ClickItem()
	:
	fSegments(nullptr)
{
}


ClickItem::ClickItem(const BString& text, const BMessage& message,
	const BMessenger& target)
	:
	fText(text),
	fSegments(nullptr),
	fMessage(message),
	fTarget(target)
{
}


// The segment chain is copied in full, or left null when `other` has none.
ClickItem::ClickItem(const ClickItem& other)
	:
	fText(other.fText),
	fSegments(other.fSegments != nullptr ? new UIData(*other.fSegments)
		: nullptr),
	fMessage(other.fMessage),
	fTarget(other.fTarget)
{
}


ClickItem::~ClickItem()
{
	delete fSegments;
}


ClickItem&
ClickItem::operator=(const ClickItem& other)
{
	if (this == &other)
		return *this;
	// The new chain is made before the old one is deleted.
	UIData* segments = other.fSegments != nullptr
		? new UIData(*other.fSegments) : nullptr;
	delete fSegments;
	fSegments = segments;
	fText = other.fText;
	fMessage = other.fMessage;
	fTarget = other.fTarget;
	return *this;
}


bool
ClickItem::Contains(const BPoint& point) const
{
	for (const UIData* segment = fSegments; segment != nullptr;
			segment = segment->Next()) {
		if (segment->Frame().Contains(point))
			return true;
	}
	return false;
}


void
ClickItem::Invalidate(BView& view) const
{
	// Antialiased glyph edges may reach a pixel past the text's advance.
	for (const UIData* segment = fSegments; segment != nullptr;
			segment = segment->Next())
		view.Invalidate(segment->Frame().InsetByCopy(-1, 0));
}


status_t
ClickItem::Invoke()
{
	if (!fTarget.IsValid())
		return B_BAD_VALUE;
	// A copy is sent, so the stored message stays as it was for later clicks.
	BMessage copy(fMessage);
	return fTarget.SendMessage(&copy);
}


const BString&
ClickItem::Text() const
{
	return fText;
}


const BMessage&
ClickItem::Message() const
{
	return fMessage;
}


BMessenger
ClickItem::Target() const
{
	return fTarget;
}


void
ClickItem::SetTarget(const BMessenger& target)
{
	fTarget = target;
}


const ClickItem::UIData*
ClickItem::Segments() const
{
	return fSegments;
}


int32
ClickItem::CountSegments() const
{
	int32 count = 0;
	for (const UIData* segment = fSegments; segment != nullptr;
			segment = segment->Next())
		count++;
	return count;
}


void
ClickItem::SetSegments(const std::vector<ClickSegment>& segments)
{
	// The old chain is freed first; an empty vector leaves the item with no segments at all.
	delete fSegments;
	fSegments = nullptr;
	UIData* last = nullptr;
	for (const ClickSegment& segment : segments) {
		UIData* data = new UIData(segment.frame, segment.text);
		// The first segment becomes the head, and each later one hangs off the one before. SetNext
		// takes it over, and since that node's fNext is still null, nothing is deleted.
		if (last == nullptr)
			fSegments = data;
		else
			last->SetNext(data);
		last = data;
	}
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
