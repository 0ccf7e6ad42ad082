#include <orvane/OrvaneAbout.h>

#include <app/AppDefs.h>
#include <app/Looper.h>
#include <app/Roster.h>
#include <interface/Bitmap.h>
#include <orvane/AboutWindow.h>
#include <storage/Entry.h>
#include <storage/Path.h>
#include <storage/Resources.h>
#include <translation/TranslationDefs.h>
#include <translation/TranslationUtils.h>

namespace Orv {
namespace Private {
namespace Interface {

namespace {

//! The picture resource `name` of the program file at `path`.
BBitmap*
picture_from_program(const char* path, const char* name)
{
	BResources resources;
	if (resources.SetTo(path) != B_OK)
		return nullptr;
	// Pictures are kept as the kit's bitmaps or under their own format.
	for (uint32 type : { (uint32)B_TRANSLATOR_BITMAP, (uint32)'PNG ',
			(uint32)'JPEG', (uint32)'SVG ', (uint32)'ICON' }) {
		size_t size = 0;
		const void* data = resources.LoadResource(type, name, &size);
		if (data != nullptr)
			return BTranslationUtils::GetBitmap(data, size);
	}
	return nullptr;
}

} // namespace


OrvaneAbout::OrvaneAbout(const char* title, const char* pictureName,
	const char* signature)
	:
	fTitle(title),
	fPictureName(pictureName),
	fSignature(signature)
{
}


OrvaneAbout::~OrvaneAbout()
{
}


const char*
OrvaneAbout::Title() const
{
	return fTitle.String();
}


const char*
OrvaneAbout::PictureName() const
{
	return fPictureName.String();
}


const char*
OrvaneAbout::Signature() const
{
	return fSignature.String();
}


BBitmap*
OrvaneAbout::LoadPicture() const
{
	if (fPictureName.IsEmpty())
		return nullptr;
	if (!fSignature.IsEmpty()) {
		entry_ref ref;
		BPath path;
		if (be_roster->FindApp(fSignature.String(), &ref) == B_OK
			&& BEntry(&ref).GetPath(&path) == B_OK) {
			if (BBitmap* picture = picture_from_program(path.Path(),
					fPictureName.String())) {
				return picture;
			}
		}
	}
	// Only the program's resources: a file of that name in the current
	// folder must not stand in for the program's picture.
	return BTranslationUtils::GetBitmap(B_TRANSLATOR_BITMAP,
		fPictureName.String());
}


BWindow*
OrvaneAbout::Window() const
{
	BLooper* looper = nullptr;
	if (!fWindow.IsValid() || fWindow.Target(&looper) == nullptr)
		return nullptr;
	return dynamic_cast<BWindow*>(looper);
}


bool
OrvaneAbout::IsShowing() const
{
	return fWindow.IsValid();
}


void
OrvaneAbout::Show()
{
	// Locking through the messenger is safe even when the window is
	// closing on its own thread right now.
	if (fWindow.LockTarget()) {
		BLooper* looper = nullptr;
		fWindow.Target(&looper);
		if (BWindow* window = dynamic_cast<BWindow*>(looper))
			window->Activate();
		if (looper != nullptr)
			looper->Unlock();
		return;
	}
	AboutWindow* window = new AboutWindow(fTitle.String(), LoadPicture(),
		fSignature.IsEmpty() ? nullptr : fSignature.String());
	fWindow = BMessenger(window);
	window->Show();
}


void
OrvaneAbout::Hide()
{
	if (fWindow.IsValid())
		fWindow.SendMessage(B_QUIT_REQUESTED);
}

} // namespace Interface
} // namespace Private
} // namespace Orv
