/*
 * BInfoServer: desktop notifications ("the burn finished") through the
 * desktop's notification service (org.freedesktop.Notifications on the
 * session bus). Where no such service runs, the notice is printed on
 * standard output instead, so it is never lost without a trace.
 *
 * One object serves one thread at a time (a window's, usually).
 */
#ifndef _ORV_INFO_SERVER_H
#define _ORV_INFO_SERVER_H

#include <support/String.h>

class BBitmap;

typedef struct _GDBusConnection GDBusConnection;

namespace Orv {
namespace SysApps {

//! What a notice is about; it decides how urgent the desktop shows it.
enum info_type {
	kInfoInformation = 0,
	kInfoImportant,
	kInfoError,
	//! Progress notices replace the program's previous progress notice.
	kInfoProgress
};

class BInfoServer {
public:
							BInfoServer();
	virtual					~BInfoServer();

	/*! Names the program in its notices and gives the image shown when a
		notice brings none (a file path; "/boot" paths are mapped). */
	status_t				Register(const char* appName,
								const char* iconPath = nullptr);
	const char*				AppName() const;
	const char*				IconPath() const;

	/*! Shows `title` and `text` with the image file `imagePath` (or the
		registered icon when null). B_OK when the desktop took it; when no
		notification service answers, prints "<program>: <title>: <text>"
		as one line on standard output and returns B_NAME_NOT_FOUND;
		B_BAD_VALUE without a title. */
	status_t				Notify(const char* title, const char* text,
								const char* imagePath = nullptr,
								info_type type = kInfoInformation);
	//! The same with an image in memory (null: the registered icon).
	status_t				NotifyWithBitmap(const char* title,
								const char* text, const BBitmap* image,
								info_type type = kInfoInformation);

	//! Whether a notification service answers on the session bus now.
	bool					IsServiceRunning();

	/*! The address of the session bus: $DBUS_SESSION_BUS_ADDRESS, else the
		user's bus socket in $XDG_RUNTIME_DIR; "" when there is neither. */
	static BString			SessionBusAddress();

private:
							BInfoServer(const BInfoServer&);
	BInfoServer&			operator=(const BInfoServer&);

			status_t		_Send(const char* title, const char* text,
								const char* imagePath, const BBitmap* image,
								info_type type);
			void			_Print(const char* title, const char* text);
			GDBusConnection* _Connection();

	BString					fAppName;
	BString					fIconPath;
	GDBusConnection*		fConnection;
	BString					fConnectionAddress;
	uint32					fProgressId;
};

} // namespace SysApps
} // namespace Orv

#endif // _ORV_INFO_SERVER_H
