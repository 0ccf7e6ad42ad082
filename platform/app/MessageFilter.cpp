/*
 * Builds BMessageFilter objects and decides, for each message handed to _Run, whether the filter
 * acts on it. _Run first asks _Matches; a message that fails any test goes on unchanged. For a
 * matching message the hook function, when set, is used instead of the virtual Filter(), whose
 * default dispatches everything. fLooper starts null in every constructor, copies included.
 */
#include <app/MessageFilter.h>

#include <app/Message.h>


BMessageFilter::BMessageFilter(uint32 command, filter_hook filter)
	:
	fCommand(command),
	fAnyCommand(false),
	fDelivery(B_ANY_DELIVERY),
	fSource(B_ANY_SOURCE),
	fHook(filter),
	fLooper(nullptr)
{
}


BMessageFilter::BMessageFilter(message_delivery delivery,
	message_source source, filter_hook filter)
	:
	fCommand(0),
	fAnyCommand(true),
	fDelivery(delivery),
	fSource(source),
	fHook(filter),
	fLooper(nullptr)
{
}


BMessageFilter::BMessageFilter(message_delivery delivery,
	message_source source, uint32 command, filter_hook filter)
	:
	fCommand(command),
	fAnyCommand(false),
	fDelivery(delivery),
	fSource(source),
	fHook(filter),
	fLooper(nullptr)
{
}


BMessageFilter::BMessageFilter(const BMessageFilter& other)
	:
	fCommand(other.fCommand),
	fAnyCommand(other.fAnyCommand),
	fDelivery(other.fDelivery),
	fSource(other.fSource),
	fHook(other.fHook),
	fLooper(nullptr)
{
}


// Delegates to the reference copy, so `other` must not be null.
BMessageFilter::BMessageFilter(const BMessageFilter* other)
	:
	BMessageFilter(*other)
{
}


BMessageFilter::~BMessageFilter()
{
}


BMessageFilter&
BMessageFilter::operator=(const BMessageFilter& other)
{
	// The filter stays attached where it is.
	fCommand = other.fCommand;
	fAnyCommand = other.fAnyCommand;
	fDelivery = other.fDelivery;
	fSource = other.fSource;
	fHook = other.fHook;
	return *this;
}


filter_result
BMessageFilter::Filter(BMessage* /*message*/, BHandler** /*target*/)
{
	return B_DISPATCH_MESSAGE;
}


bool
BMessageFilter::_Matches(const BMessage* message) const
{
	// Only a mismatch rejects; B_ANY_DELIVERY and B_ANY_SOURCE skip their tests. A filter built
	// with B_DROPPED_DELIVERY, B_ANY_SOURCE and command 5 passes a dropped message whose what is
	// 5, from any source.
	if (!fAnyCommand && message->what != fCommand)
		return false;
	if (fDelivery == B_DROPPED_DELIVERY && !message->WasDropped())
		return false;
	if (fDelivery == B_PROGRAMMED_DELIVERY && message->WasDropped())
		return false;
	if (fSource == B_REMOTE_SOURCE && !message->IsSourceRemote())
		return false;
	if (fSource == B_LOCAL_SOURCE && message->IsSourceRemote())
		return false;
	return true;
}


filter_result
BMessageFilter::_Run(BMessage* message, BHandler** target)
{
	if (!_Matches(message))
		return B_DISPATCH_MESSAGE;
	if (fHook != nullptr)
		return fHook(message, target, this);
	return Filter(message, target);
}
