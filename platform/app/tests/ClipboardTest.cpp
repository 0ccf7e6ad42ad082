/*
 * BClipboard inside one program: the working copy, commits shared between
 * objects of one name, the lock that Data() and Commit() need, and the
 * watchers.
 */
#include <app/Clipboard.h>
#include <app/Handler.h>
#include <app/Looper.h>
#include <app/Message.h>
#include <kernel/OS.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string.h>
#include <string>


namespace {

std::string
text_in(BClipboard& clipboard)
{
	const void* data = nullptr;
	ssize_t size = 0;
	if (clipboard.Data()->FindData("text/plain", B_MIME_TYPE, &data, &size)
			!= B_OK)
		return "<none>";
	return std::string((const char*)data, size);
}


void
put_text(BClipboard& clipboard, const char* text)
{
	clipboard.Clear();
	clipboard.Data()->AddData("text/plain", B_MIME_TYPE, text,
		(ssize_t)strlen(text));
}

} // namespace


TEST(AppClipboard, CommitsAreSharedByNameAndNeedTheLock)
{
	BClipboard first("test board");
	BClipboard second("test board");
	BClipboard other("other board");

	// Without the lock there is no data and nothing to commit.
	EXPECT_EQ(first.Data(), nullptr);
	EXPECT_EQ(first.Commit(), B_NOT_ALLOWED);
	EXPECT_EQ(first.Clear(), B_NOT_ALLOWED);

	ASSERT_TRUE(first.Lock());
	EXPECT_TRUE(first.IsLocked());
	put_text(first, "burn this");
	// Not committed yet: the other object still sees nothing.
	ASSERT_TRUE(second.Lock());
	EXPECT_EQ(text_in(second), "<none>");
	second.Unlock();
	EXPECT_EQ(first.Commit(), B_OK);
	first.Unlock();
	EXPECT_EQ(first.LocalCount(), 1u);
	EXPECT_EQ(second.SystemCount(), 1u);

	ASSERT_TRUE(second.Lock());
	EXPECT_EQ(text_in(second), "burn this");
	// Changes are the object's own until committed; Revert drops them.
	put_text(second, "changed");
	EXPECT_EQ(second.Revert(), B_OK);
	EXPECT_EQ(text_in(second), "burn this");
	second.Unlock();

	ASSERT_TRUE(other.Lock());
	EXPECT_EQ(text_in(other), "<none>");
	other.Unlock();

	// A commit that would overwrite one made meanwhile can refuse.
	ASSERT_TRUE(first.Lock());
	ASSERT_TRUE(second.Lock());
	put_text(second, "second");
	EXPECT_EQ(second.Commit(), B_OK);
	second.Unlock();
	put_text(first, "stale");
	EXPECT_EQ(first.Commit(true), B_ERROR);
	EXPECT_EQ(first.Commit(false), B_OK);
	first.Unlock();
	ASSERT_TRUE(second.Lock());
	EXPECT_EQ(text_in(second), "stale");
	second.Unlock();
}


TEST(AppClipboard, WatchersHearOfEveryCommit)
{
	class Watcher : public BHandler {
	public:
		Watcher() : BHandler("watcher") {}
		virtual void MessageReceived(BMessage* message)
		{
			if (message->what == B_CLIPBOARD_CHANGED)
				changes++;
		}
		std::atomic<int32> changes { 0 };
	};

	BLooper* looper = new BLooper("watching");
	Watcher* watcher = new Watcher;
	looper->AddHandler(watcher);
	looper->Run();

	BClipboard clipboard("watched board");
	BMessenger target(watcher);
	ASSERT_EQ(clipboard.StartWatching(target), B_OK);
	for (int32 i = 0; i < 2; i++) {
		ASSERT_TRUE(clipboard.Lock());
		put_text(clipboard, "x");
		clipboard.Commit();
		clipboard.Unlock();
	}
	for (int32 i = 0; i < 200 && watcher->changes < 2; i++)
		snooze(5000);
	EXPECT_EQ(watcher->changes, 2);

	EXPECT_EQ(clipboard.StopWatching(target), B_OK);
	EXPECT_EQ(clipboard.StopWatching(target), B_BAD_VALUE);
	ASSERT_TRUE(clipboard.Lock());
	clipboard.Commit();
	clipboard.Unlock();
	snooze(50000);
	EXPECT_EQ(watcher->changes, 2);

	ASSERT_TRUE(looper->Lock());
	looper->RemoveHandler(watcher);
	delete watcher;
	looper->Quit();
}
