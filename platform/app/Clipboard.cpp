/*
 * Keeps one program-wide record per clipboard name (committed data, commit count, last source,
 * watchers) in a map guarded by sStoreLock, while each BClipboard holds its own working copy.
 * Lock() refreshes that copy on its outermost level through _Refresh(), which for "system" first
 * pulls in text another desktop program offers and then copies the record. Commit() writes the
 * copy into the record under the mutex, then, outside it, publishes the text to the desktop and
 * notifies a snapshot of the watchers. The desktop clipboard is reached only through the source
 * installed by set_desktop_clipboard_source().
 */
#include <app/Clipboard.h>

#include <app/Application.h>
#include <app/DesktopClipboard.h>
#include <app/Message.h>
#include <support/TypeConstants.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

using namespace BPrivate;

namespace {

const char* const kSystemName = "system";
const char* const kTextType = "text/plain";

//! What was last committed to one clipboard name, shared in the program.
struct CommittedData {
	BMessage				data;
	uint32					count = 0;
	BMessenger				source;
	std::vector<BMessenger>	watchers;
};

std::mutex sStoreLock;
// Atomic because it is set and read without sStoreLock; null keeps the system clipboard inside the
// program.
std::atomic<desktop_clipboard_source> sDesktopSource { nullptr };


CommittedData&
committed(const char* name)
{
	// Called with sStoreLock held; entries live as long as the program.
	static std::map<std::string, CommittedData>* sStore
		= new std::map<std::string, CommittedData>;
	// A name not seen before gets a default entry: empty data, count 0, no source and no watchers.
	return (*sStore)[name];
}


bool
is_system(const char* name)
{
	return strcmp(name, kSystemName) == 0;
}


std::string
text_of(const BMessage& data)
{
	const void* bytes = nullptr;
	ssize_t size = 0;
	// Only a "text/plain" field of type B_MIME_TYPE counts; a missing, null or empty field all
	// give an empty string.
	if (data.FindData(kTextType, B_MIME_TYPE, &bytes, &size) != B_OK
		|| bytes == nullptr || size <= 0)
		return std::string();
	return std::string((const char*)bytes, (size_t)size);
}

} // namespace


void
BPrivate::set_desktop_clipboard_source(desktop_clipboard_source source)
{
	sDesktopSource = source;
}


DesktopClipboard*
BPrivate::desktop_clipboard()
{
	desktop_clipboard_source source = sDesktopSource;
	return source != nullptr ? source() : nullptr;
}


BClipboard* be_clipboard = new BClipboard(kSystemName);


// A null name falls back to "system", and the transient flag is ignored; fSeenCount 0 matches a
// fresh entry's count.
BClipboard::BClipboard(const char* name, bool /*transient*/)
	:
	fName(strdup(name != nullptr ? name : kSystemName)),
	fData(new BMessage()),
	fLock("clipboard"),
	fLocalCount(0),
	fSeenCount(0)
{
}


BClipboard::~BClipboard()
{
	delete fData;
	free(fName);
}


const char*
BClipboard::Name() const
{
	return fName;
}


uint32
BClipboard::LocalCount() const
{
	return fLocalCount;
}


uint32
BClipboard::SystemCount() const
{
	std::lock_guard<std::mutex> guard(sStoreLock);
	return committed(fName).count;
}


bool
BClipboard::Lock()
{
	if (!fLock.Lock())
		return false;
	// Only the outermost lock refreshes, so nested Lock() calls keep the working copy's
	// uncommitted changes.
	if (fLock.CountLocks() == 1)
		_Refresh();
	return true;
}


void
BClipboard::Unlock()
{
	fLock.Unlock();
}


bool
BClipboard::IsLocked() const
{
	return fLock.IsLocked();
}


status_t
BClipboard::Clear()
{
	if (!IsLocked())
		return B_NOT_ALLOWED;
	fData->MakeEmpty();
	return B_OK;
}


status_t
BClipboard::Commit()
{
	return Commit(false);
}


status_t
BClipboard::Commit(bool failIfChanged)
{
	if (!IsLocked())
		return B_NOT_ALLOWED;
	std::vector<BMessenger> watchers;
	{
		std::lock_guard<std::mutex> guard(sStoreLock);
		CommittedData& store = committed(fName);
		// Any commit by another object of this name, or a desktop refresh, since this object last
		// looked raises the count past fSeenCount. For example, with seen 3 and store 4 the call
		// returns B_ERROR and changes nothing.
		if (failIfChanged && store.count != fSeenCount)
			return B_ERROR;
		store.data = *fData;
		store.count++;
		store.source = be_app_messenger;
		fSeenCount = store.count;
		// The watchers are copied so that messages go out after the mutex is released.
		watchers = store.watchers;
	}
	fLocalCount++;

	status_t status = B_OK;
	// Only "system" is published; a desktop failure becomes the result, yet the in-program commit
	// stands and watchers are still told.
	DesktopClipboard* desktop = is_system(fName) ? desktop_clipboard()
		: nullptr;
	if (desktop != nullptr)
		status = desktop->Publish(text_of(*fData));

	for (const BMessenger& watcher : watchers) {
		BMessage changed(B_CLIPBOARD_CHANGED);
		watcher.SendMessage(&changed);
	}
	return status;
}


status_t
BClipboard::Revert()
{
	if (!IsLocked())
		return B_NOT_ALLOWED;
	std::lock_guard<std::mutex> guard(sStoreLock);
	CommittedData& store = committed(fName);
	*fData = store.data;
	fSeenCount = store.count;
	return B_OK;
}


BMessage*
BClipboard::Data() const
{
	return IsLocked() ? fData : nullptr;
}


BMessenger
BClipboard::DataSource() const
{
	std::lock_guard<std::mutex> guard(sStoreLock);
	return committed(fName).source;
}


status_t
BClipboard::StartWatching(BMessenger target)
{
	if (!target.IsValid())
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(sStoreLock);
	// Duplicates are kept, so a target added twice gets two messages per commit until it is
	// removed twice.
	committed(fName).watchers.push_back(target);
	return B_OK;
}


status_t
BClipboard::StopWatching(BMessenger target)
{
	std::lock_guard<std::mutex> guard(sStoreLock);
	std::vector<BMessenger>& watchers = committed(fName).watchers;
	auto found = std::find(watchers.begin(), watchers.end(), target);
	if (found == watchers.end())
		return B_BAD_VALUE;
	watchers.erase(found);
	return B_OK;
}


void
BClipboard::_Refresh()
{
	// Another program's copy replaces ours; fetching happens outside the
	// store's lock, since the owner may take a while to answer.
	DesktopClipboard* desktop = is_system(fName) ? desktop_clipboard()
		: nullptr;
	// Nothing is fetched while the desktop still shows what this program published.
	if (desktop != nullptr && !desktop->OwnsContent()) {
		std::string text;
		status_t status = desktop->Fetch(&text);
		// B_TIMED_OUT and other errors leave the record as it is.
		if (status == B_OK || status == B_NAME_NOT_FOUND) {
			std::lock_guard<std::mutex> guard(sStoreLock);
			CommittedData& store = committed(fName);
			// With no text on offer, the record changes only when it is not already empty; with
			// text, only when it differs. Unchanged desktop text therefore never bumps the count,
			// which would make Commit(true) fail.
			if (status != B_OK ? !store.data.IsEmpty()
					: text != text_of(store.data)) {
				store.data.MakeEmpty();
				if (status == B_OK) {
					store.data.AddData(kTextType, B_MIME_TYPE, text.data(),
						(ssize_t)text.size());
				}
				// The data came from another program, so the source is cleared; watchers are not
				// told.
				store.count++;
				store.source = BMessenger();
			}
		}
	}
	std::lock_guard<std::mutex> guard(sStoreLock);
	CommittedData& store = committed(fName);
	*fData = store.data;
	// Records which committed version the working copy is based on, for Commit(true).
	fSeenCount = store.count;
}
