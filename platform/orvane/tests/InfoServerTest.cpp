// Desktop notifications: the printed line when no notification service
// runs, and the call a real session bus carries to a stand-in service.

#include "support/tests/ScopedEnvironment.h"
#include "testing/TempFolder.h"

#include <interface/Bitmap.h>
#include <kernel/OS.h>
#include <orvane/InfoServer.h>

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

using Orv::SysApps::BInfoServer;

// environ is passed to posix_spawn so that the bus daemon inherits the test's environment.
extern char** environ;


TEST(OrvaneInfoServer, PrintsTheNoticeWhenNoServiceRuns)
{
	// With the bus address unset, SessionBusAddress gives an empty string and there is no service
	// to reach.
	ScopedEnvironment bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
	EXPECT_EQ(BInfoServer::SessionBusAddress(), "");

	BInfoServer server;
	// An empty application name is refused.
	EXPECT_EQ(server.Register("", nullptr), B_BAD_VALUE);
	ASSERT_EQ(server.Register("Kilnrite", "/boot/beos/etc/icons/svg/burn.svg"),
		B_OK);
	// The /boot path is resolved to a real one that keeps the same tail but no longer starts with
	// /boot/.
	EXPECT_TRUE(BString(server.IconPath()).EndsWith(
		"/beos/etc/icons/svg/burn.svg"));
	EXPECT_FALSE(BString(server.IconPath()).StartsWith("/boot/"));
	EXPECT_FALSE(server.IsServiceRunning());

	testing::internal::CaptureStdout();
	// Without a service, Notify returns B_NAME_NOT_FOUND and prints a line instead.
	EXPECT_EQ(server.Notify("Burn finished", "The disc was written."),
		B_NAME_NOT_FOUND);
	EXPECT_EQ(server.Notify("Burn failed", "Line one\nline two", nullptr,
		Orv::SysApps::kInfoError), B_NAME_NOT_FOUND);
	EXPECT_EQ(server.Notify("Done", ""), B_NAME_NOT_FOUND);
	EXPECT_EQ(server.Notify(nullptr, "no title"), B_BAD_VALUE);
	// Each printed line is "name: title: text". The newline in the text became a space, empty text
	// drops its part, and the null title printed nothing.
	EXPECT_EQ(testing::internal::GetCapturedStdout(),
		"Kilnrite: Burn finished: The disc was written.\n"
		"Kilnrite: Burn failed: Line one line two\n"
		"Kilnrite: Done\n");

	// A bus that is named but not there is no service either.
	ScopedEnvironment gone("DBUS_SESSION_BUS_ADDRESS",
		"unix:path=/nonexistent/orvane-test-bus");
	testing::internal::CaptureStdout();
	EXPECT_EQ(server.Notify("Still here", "printed"), B_NAME_NOT_FOUND);
	EXPECT_EQ(testing::internal::GetCapturedStdout(),
		"Kilnrite: Still here: printed\n");
}


#ifdef ORVANE_DBUS_DAEMON

namespace {

// Notify's signature from the desktop notifications specification. It takes the application name,
// the replaced id, icon, summary, body, actions, hints and timeout, and returns the new id.
const char* const kIntrospection =
	"<node><interface name='org.freedesktop.Notifications'>"
	"<method name='Notify'>"
	"<arg type='s' direction='in'/><arg type='u' direction='in'/>"
	"<arg type='s' direction='in'/><arg type='s' direction='in'/>"
	"<arg type='s' direction='in'/><arg type='as' direction='in'/>"
	"<arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
	"<arg type='u' direction='out'/>"
	"</method></interface></node>";


//! What the stand-in service was told.
struct Received {
	std::string	app;
	guint32		replaces;
	std::string	icon;
	std::string	title;
	std::string	text;
	// The "urgency" hint as a byte. Received{} starts it at 0, so an absent hint reads as 0.
	guchar		urgency;
	bool		hasImageData;
};


//! A notification service on its own thread, answering Notify calls.
class StandInService {
public:
	explicit StandInService(const std::string& address)
	{
		// The connection is made while fContext is this thread's default, so its dispatch goes to
		// fContext. The worker thread then runs fLoop on that context, and _Call runs there.
		fContext = g_main_context_new();
		fLoop = g_main_loop_new(fContext, FALSE);
		g_main_context_push_thread_default(fContext);
		GError* error = nullptr;
		fConnection = g_dbus_connection_new_for_address_sync(address.c_str(),
			(GDBusConnectionFlags)(
				G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
				| G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
			nullptr, nullptr, &error);
		if (fConnection != nullptr) {
			GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(
				kIntrospection, nullptr);
			static const GDBusInterfaceVTable vtable = { &_Call, nullptr,
				nullptr, { nullptr } };
			g_dbus_connection_register_object(fConnection,
				"/org/freedesktop/Notifications", node->interfaces[0],
				&vtable, this, nullptr, nullptr);
			g_dbus_node_info_unref(node);
			// Asks the bus for the notifications name with flags 0, waiting up to 5000 ms. The
			// reply is only released.
			GVariant* reply = g_dbus_connection_call_sync(fConnection,
				"org.freedesktop.DBus", "/org/freedesktop/DBus",
				"org.freedesktop.DBus", "RequestName",
				g_variant_new("(su)", "org.freedesktop.Notifications", 0u),
				G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
				nullptr);
			if (reply != nullptr)
				g_variant_unref(reply);
		}
		g_clear_error(&error);
		g_main_context_pop_thread_default(fContext);
		// The thread is started even when the connection failed, so the destructor can always quit
		// and join it.
		fThread = std::thread([this] {
			g_main_context_push_thread_default(fContext);
			g_main_loop_run(fLoop);
			g_main_context_pop_thread_default(fContext);
		});
	}

	~StandInService()
	{
		// Quit followed by wakeup makes the loop return even while it is blocked waiting. The
		// connection is closed only after the thread has stopped.
		g_main_loop_quit(fLoop);
		g_main_context_wakeup(fContext);
		fThread.join();
		if (fConnection != nullptr) {
			g_dbus_connection_close_sync(fConnection, nullptr, nullptr);
			g_object_unref(fConnection);
		}
		g_main_loop_unref(fLoop);
		g_main_context_unref(fContext);
	}

	bool IsConnected() const { return fConnection != nullptr; }

	std::vector<Received> Take()
	{
		std::lock_guard<std::mutex> guard(fLock);
		std::vector<Received> taken;
		// The swap hands over everything received so far and leaves the list empty, so the next
		// Take returns only newer calls.
		taken.swap(fReceived);
		return taken;
	}

private:
	static void _Call(GDBusConnection*, const gchar*, const gchar*,
		const gchar*, const gchar* method, GVariant* parameters,
		GDBusMethodInvocation* invocation, gpointer data)
	{
		StandInService* self = (StandInService*)data;
		Received received {};
		const gchar* app;
		const gchar* icon;
		const gchar* title;
		const gchar* text;
		GVariant* hints;
		// The &s strings point into parameters and are copied into std::string below. nullptr
		// skips the actions and the timeout, and @a{sv} gives a reference to hints that is
		// released below.
		g_variant_get(parameters, "(&su&s&s&sas@a{sv}i)", &app,
			&received.replaces, &icon, &title, &text, nullptr, &hints,
			nullptr);
		received.app = app;
		received.icon = icon;
		received.title = title;
		received.text = text;
		g_variant_lookup(hints, "urgency", "y", &received.urgency);
		GVariant* image = g_variant_lookup_value(hints, "image-data", nullptr);
		received.hasImageData = image != nullptr;
		if (image != nullptr)
			g_variant_unref(image);
		g_variant_unref(hints);
		guint32 id;
		{
			std::lock_guard<std::mutex> guard(self->fLock);
			self->fReceived.push_back(received);
			// Each id is the count so far plus 40, so the first call gets 41 and the third gets
			// 43.
			id = (guint32)self->fReceived.size() + 40;
		}
		(void)method;
		g_dbus_method_invocation_return_value(invocation,
			g_variant_new("(u)", id));
	}

	GMainContext*		fContext;
	GMainLoop*			fLoop;
	GDBusConnection*	fConnection;
	std::thread			fThread;
	std::mutex			fLock;
	std::vector<Received> fReceived;
};

} // namespace


TEST(OrvaneInfoServer, SendsTheNoticeToTheDesktopService)
{
	TempFolder folder;
	std::string socket = folder / "bus";
	std::string address = "unix:path=" + socket;
	std::string listen = "--address=" + address;
	const char* argv[] = { ORVANE_DBUS_DAEMON, "--session", "--nofork",
		"--nopidfile", listen.c_str(), nullptr };
	pid_t daemon;
	ASSERT_EQ(posix_spawn(&daemon, ORVANE_DBUS_DAEMON, nullptr, nullptr,
		(char* const*)argv, environ), 0);
	struct stat info;
	// Waits up to 250 × 20 ms = 5 s for the daemon to create its socket.
	for (int i = 0; i < 250 && stat(socket.c_str(), &info) != 0; i++)
		usleep(20000);
	ASSERT_EQ(stat(socket.c_str(), &info), 0) << "the bus did not start";

	{
		// The bus address is set before the service connects and before the server is made.
		ScopedEnvironment bus("DBUS_SESSION_BUS_ADDRESS", address.c_str());
		StandInService service(address);
		ASSERT_TRUE(service.IsConnected());

		BInfoServer server;
		server.Register("Kilnrite", "/boot/beos/etc/icons/svg/burn.svg");
		EXPECT_TRUE(server.IsServiceRunning());
		testing::internal::CaptureStdout();
		EXPECT_EQ(server.Notify("Burn finished", "The disc was written."),
			B_OK);
		EXPECT_EQ(server.Notify("Burn failed", "No disc", nullptr,
			Orv::SysApps::kInfoError), B_OK);
		EXPECT_EQ(server.Notify("Writing", "10%", nullptr,
			Orv::SysApps::kInfoProgress), B_OK);
		EXPECT_EQ(server.Notify("Writing", "50%", nullptr,
			Orv::SysApps::kInfoProgress), B_OK);
		BBitmap image(BRect(0, 0, 7, 7), B_RGBA32);
		EXPECT_EQ(server.NotifyWithBitmap("Picture", "with image", &image,
			Orv::SysApps::kInfoInformation), B_OK);
		// Nothing printed when the desktop took the notices.
		EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

		std::vector<Received> received = service.Take();
		ASSERT_EQ(received.size(), 5u);
		EXPECT_EQ(received[0].app, "Kilnrite");
		EXPECT_EQ(received[0].title, "Burn finished");
		EXPECT_EQ(received[0].text, "The disc was written.");
		EXPECT_EQ(received[0].icon, server.IconPath());
		// Information notices carry urgency 1 and errors carry urgency 2.
		EXPECT_EQ(received[0].urgency, 1);
		EXPECT_EQ(received[1].urgency, 2);
		// The second progress notice replaces the first.
		EXPECT_EQ(received[2].replaces, 0u);
		// The first progress notice was the third call and got id 43, which the second progress
		// notice names as the one it replaces.
		EXPECT_EQ(received[3].replaces, 43u);
		EXPECT_TRUE(received[4].hasImageData);
		EXPECT_FALSE(received[0].hasImageData);
	}

	// The service and the server are gone by here. The daemon is stopped and then waited for, so
	// that it leaves no zombie.
	kill(daemon, SIGTERM);
	int status;
	waitpid(daemon, &status, 0);
}

#endif // ORVANE_DBUS_DAEMON
