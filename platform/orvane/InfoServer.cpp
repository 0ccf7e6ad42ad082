/*
 * Sends desktop notices through the org.freedesktop.Notifications Notify call on the session bus.
 * When no bus or service answers, it prints a line on standard output instead. _Connection opens
 * and caches one GDBus connection per object at the address from SessionBusAddress, and reopens it
 * when the address changes or the connection closes. Register stores the program name and default
 * icon. _Send builds the hints and keeps the id of the last progress notice so the next one
 * replaces it.
 */
#include <orvane/InfoServer.h>

#include <interface/Bitmap.h>
#include <support/BootPath.h>

#include <gio/gio.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

namespace Orv {
namespace SysApps {

namespace {

const char* const kService = "org.freedesktop.Notifications";
const char* const kObjectPath = "/org/freedesktop/Notifications";
const char* const kInterface = "org.freedesktop.Notifications";
// Long enough for a busy desktop, short enough not to stall a window.
const int kCallTimeout = 3000;
// The desktop decides how long a notice stays.
const gint32 kDefaultExpiry = -1;

// Urgency levels sent as the byte-valued "urgency" hint.
enum {
	kUrgencyLow = 0,
	kUrgencyNormal = 1,
	kUrgencyCritical = 2
};


guchar
urgency_for(info_type type)
{
	switch (type) {
		case kInfoError:
			return kUrgencyCritical;
		case kInfoProgress:
			return kUrgencyLow;
		default:
			return kUrgencyNormal;
	}
}


//! The "image-data" hint: width, height, row bytes, alpha, 8 bits, 4
//! channels, RGBA rows.
GVariant*
image_data(const BBitmap* image)
{
	// Pixels are copied through ColorAt into tightly packed RGBA rows, so the row stride sent is
	// width × 4. Images over 1024 pixels a side are refused.
	BRect bounds = image->Bounds();
	int32 width = bounds.IntegerWidth() + 1;
	int32 height = bounds.IntegerHeight() + 1;
	if (width <= 0 || height <= 0 || width > 1024 || height > 1024)
		return nullptr;
	int32 rowBytes = width * 4;
	guchar* pixels = (guchar*)g_malloc((gsize)rowBytes * height);
	for (int32 y = 0; y < height; y++) {
		for (int32 x = 0; x < width; x++) {
			rgb_color color = image->ColorAt(x, y);
			guchar* pixel = pixels + y * rowBytes + x * 4;
			pixel[0] = color.red;
			pixel[1] = color.green;
			pixel[2] = color.blue;
			pixel[3] = color.alpha;
		}
	}
	// The variant takes the buffer without copying, and g_free releases it when the variant is
	// finalised. "@ay" then puts that variant into the tuple.
	GVariant* data = g_variant_new_from_data(G_VARIANT_TYPE("ay"), pixels,
		(gsize)rowBytes * height, TRUE, g_free, pixels);
	return g_variant_new("(iiibii@ay)", width, height, rowBytes, TRUE, 8, 4,
		data);
}

} // namespace


BInfoServer::BInfoServer()
	:
	fConnection(nullptr),
	fProgressId(0)
{
}


BInfoServer::~BInfoServer()
{
	if (fConnection != nullptr)
		g_object_unref(fConnection);
}


status_t
BInfoServer::Register(const char* appName, const char* iconPath)
{
	if (appName == nullptr || appName[0] == '\0')
		return B_BAD_VALUE;
	fAppName = appName;
	// A null or empty icon path clears any icon registered earlier.
	fIconPath = iconPath != nullptr && iconPath[0] != '\0'
		? boot_path(iconPath) : BString();
	return B_OK;
}


const char*
BInfoServer::AppName() const
{
	return fAppName.String();
}


const char*
BInfoServer::IconPath() const
{
	return fIconPath.String();
}


BString
BInfoServer::SessionBusAddress()
{
	const char* address = getenv("DBUS_SESSION_BUS_ADDRESS");
	if (address != nullptr && address[0] != '\0')
		return BString(address);
	// The bus a user session (systemd, dbus-user-session) keeps.
	const char* runtime = getenv("XDG_RUNTIME_DIR");
	if (runtime == nullptr || runtime[0] != '/')
		return BString();
	BString socket(runtime);
	socket << "/bus";
	struct stat info;
	// Only a socket file is accepted, and its path is escaped into a D-Bus address.
	if (stat(socket.String(), &info) != 0 || !S_ISSOCK(info.st_mode))
		return BString();
	BString result("unix:path=");
	char* escaped = g_dbus_address_escape_value(socket.String());
	result << escaped;
	g_free(escaped);
	return result;
}


GDBusConnection*
BInfoServer::_Connection()
{
	// Never the bus library's own lookup: without a session it would try
	// to start a bus daemon of its own.
	BString address = SessionBusAddress();
	// The cached connection is reused only while the address is unchanged and the connection is
	// still open. Otherwise it is dropped before reconnecting.
	if (fConnection != nullptr && address == fConnectionAddress
		&& !g_dbus_connection_is_closed(fConnection)) {
		return fConnection;
	}
	if (fConnection != nullptr) {
		g_object_unref(fConnection);
		fConnection = nullptr;
	}
	if (address.IsEmpty())
		return nullptr;
	GError* error = nullptr;
	// MESSAGE_BUS_CONNECTION makes the connection register with the bus daemon, so that calls to
	// named services are routed.
	fConnection = g_dbus_connection_new_for_address_sync(address.String(),
		(GDBusConnectionFlags)(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
			| G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
		nullptr, nullptr, &error);
	if (fConnection == nullptr) {
		g_clear_error(&error);
		return nullptr;
	}
	// Without this, GDBus would end the process when the bus closes the connection.
	g_dbus_connection_set_exit_on_close(fConnection, FALSE);
	fConnectionAddress = address;
	return fConnection;
}


bool
BInfoServer::IsServiceRunning()
{
	GDBusConnection* connection = _Connection();
	if (connection == nullptr)
		return false;
	GError* error = nullptr;
	// Asks the bus daemon whether any connection currently owns the notification service name.
	GVariant* reply = g_dbus_connection_call_sync(connection,
		"org.freedesktop.DBus", "/org/freedesktop/DBus",
		"org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", kService),
		G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeout, nullptr,
		&error);
	if (reply == nullptr) {
		g_clear_error(&error);
		// The service may still be started on demand by the bus.
		return false;
	}
	gboolean owned = FALSE;
	g_variant_get(reply, "(b)", &owned);
	g_variant_unref(reply);
	return owned;
}


status_t
BInfoServer::Notify(const char* title, const char* text,
	const char* imagePath, info_type type)
{
	return _Send(title, text, imagePath, nullptr, type);
}


status_t
BInfoServer::NotifyWithBitmap(const char* title, const char* text,
	const BBitmap* image, info_type type)
{
	return _Send(title, text, nullptr, image, type);
}


status_t
BInfoServer::_Send(const char* title, const char* text,
	const char* imagePath, const BBitmap* image, info_type type)
{
	if (title == nullptr || title[0] == '\0')
		return B_BAD_VALUE;
	if (text == nullptr)
		text = "";

	GDBusConnection* connection = _Connection();
	if (connection == nullptr) {
		_Print(title, text);
		return B_NAME_NOT_FOUND;
	}

	// An explicit image path wins over the registered icon. The chosen string is also sent as the
	// app_icon argument.
	BString icon = imagePath != nullptr && imagePath[0] != '\0'
		? boot_path(imagePath) : fIconPath;
	GVariantBuilder hints;
	g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
	g_variant_builder_add(&hints, "{sv}", "urgency",
		g_variant_new_byte(urgency_for(type)));
	// Pixel data takes precedence over image-path. An image that image_data refuses sends neither
	// hint.
	if (image != nullptr && image->IsValid()) {
		if (GVariant* data = image_data(image))
			g_variant_builder_add(&hints, "{sv}", "image-data", data);
	} else if (!icon.IsEmpty()) {
		g_variant_builder_add(&hints, "{sv}", "image-path",
			g_variant_new_string(icon.String()));
	}

	const char* appName = !fAppName.IsEmpty() ? fAppName.String() : "";
	// A replaces id of 0 asks for a new notice. After the first progress notice, its returned id
	// is sent so the desktop replaces that notice.
	guint32 replaces = type == kInfoProgress ? fProgressId : 0;
	const gchar* noActions[] = { nullptr };
	GError* error = nullptr;
	// The arguments follow the Notify signature: app name, replaces id, app icon, summary, body,
	// an empty action list, hints and expiry. Passing &hints ends the builder.
	GVariant* reply = g_dbus_connection_call_sync(connection, kService,
		kObjectPath, kInterface, "Notify",
		g_variant_new("(susss^asa{sv}i)", appName, replaces, icon.String(),
			title, text, noActions, &hints, kDefaultExpiry),
		G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeout, nullptr,
		&error);
	if (reply == nullptr) {
		g_clear_error(&error);
		_Print(title, text);
		return B_NAME_NOT_FOUND;
	}
	guint32 id = 0;
	g_variant_get(reply, "(u)", &id);
	g_variant_unref(reply);
	// Only progress notices update the stored id, so other notices leave the progress chain alone.
	if (type == kInfoProgress)
		fProgressId = id;
	return B_OK;
}


void
BInfoServer::_Print(const char* title, const char* text)
{
	// For example, app "Burner", title "Done" and text "Disc written" print "Burner: Done: Disc
	// written". Empty text drops the second colon.
	BString line;
	if (!fAppName.IsEmpty())
		line << fAppName << ": ";
	line << title;
	if (text[0] != '\0')
		line << ": " << text;
	// One line, whatever the text holds.
	line.ReplaceAll('\n', ' ');
	printf("%s\n", line.String());
	fflush(stdout);
}

} // namespace SysApps
} // namespace Orv
