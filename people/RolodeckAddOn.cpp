// Rolodeck, the add-on: what the tray calls to make the replicant.

#include "RDKDeskbarView.h"

extern "C" {

//! The tray's entry: a new replicant view, which the tray then owns.
__attribute__((visibility("default"))) BView*
instantiate_deskbar_item()
{
	return new RDKDeskbarView;
}


//! Makes the replicant from its archive.
__attribute__((visibility("default"))) BArchivable*
instantiate_RDKDeskbarView(BMessage* archive)
{
	return RDKDeskbarView::Instantiate(archive);
}

} // extern "C"
