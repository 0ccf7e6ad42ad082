#include <app/MessageDelivery.h>

// The delivery half of BMessage; replies are being built.

using BPrivate::MessageDelivery;


void
BMessage::_InitDelivery()
{
	fTargetToken = B_NULL_TOKEN;
	fPreferredTarget = false;
	fDeliveryFlags = 0;
	fReplyTo = BMessenger();
	fDropPoint = BPoint();
	fDropOffset = BPoint();
	fOriginal = nullptr;
	fWhen = 0;
}


void
BMessage::_CopyDelivery(const BMessage& other)
{
	_InitDelivery();
	fWhen = other.fWhen;
}


void
BMessage::_ClearDelivery()
{
	_InitDelivery();
}
