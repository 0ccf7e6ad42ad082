/*
 * Private to the app kit: handing files and addresses to the desktop.
 *
 * What no program of the suite opens goes to the desktop's own handlers:
 * files and folders to xdg-open, e-mail addresses to xdg-email. The tools
 * are started directly with an argument vector (never through a shell), so
 * names with blanks or quotes stay one argument, and reaped in the
 * background.
 */
#ifndef _APP_DESKTOP_LAUNCHER_H
#define _APP_DESKTOP_LAUNCHER_H

#include <support/SupportDefs.h>

#include <string>
#include <vector>

namespace BPrivate {

/*! Starts `tool` (looked up on PATH) with `arguments`; `*team` (when
	given) is its team. An argument that starts with "-" is refused
	(B_BAD_VALUE): the tools would take it for an option. */
status_t run_desktop_tool(const char* tool,
	const std::vector<std::string>& arguments, team_id* team);

//! Opens a file, folder or URL with the desktop's handler (xdg-open).
status_t open_with_desktop(const char* pathOrURL, team_id* team);

/*! Waits for a team this program started on a thread of its own, so it
	leaves no zombie behind. */
void reap_team_later(team_id team);

} // namespace BPrivate

#endif // _APP_DESKTOP_LAUNCHER_H
