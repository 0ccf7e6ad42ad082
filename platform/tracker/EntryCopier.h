/*
 * The engine behind FSCopyFile and FSCopyFolder: copies one entry of any
 * kind and, for a folder, everything below it, asking its CopyLoopControl
 * at every decision.
 */
#ifndef _ENTRY_COPIER_H
#define _ENTRY_COPIER_H

#include <support/SupportDefs.h>

#include <sys/stat.h>

#include <string>
#include <vector>

class CopyLoopControl;

namespace BPrivate {

class EntryCopier {
public:
	explicit				EntryCopier(CopyLoopControl* control);

	/*! Copies the entry at `source` (described by `info`, from lstat) to
		`folder`/`name`. Returns B_OK to go on, or the status that stops
		the whole copy (B_CANCELED included). `topLevel` entries cannot be
		continued past when they fail. */
	status_t				Copy(const std::string& source,
								const struct stat& info,
								const std::string& folder,
								const std::string& name, bool topLevel);

	//! The first failure seen, also when the control went on past it.
	status_t				FirstError() const { return fFirstError; }

	//! Reports a failure through the control; B_OK when the copy may go
	//! on, else `error`.
	status_t				Fail(const char* message,
								const std::string& path, status_t error,
								bool allowContinue);

private:
	status_t				_CopyFile(const std::string& source,
								const struct stat& info,
								const std::string& folder,
								const std::string& destination,
								bool replace, bool topLevel);
	status_t				_CopyLink(const std::string& source,
								const struct stat& info,
								const std::string& folder,
								const std::string& destination,
								bool replace, bool topLevel);
	status_t				_CopyFolder(const std::string& source,
								const struct stat& info,
								const std::string& destination,
								bool destinationExists, bool merge,
								bool topLevel);
	status_t				_CopyData(const std::string& source, int from,
								int to);
	status_t				_MoveIntoPlace(const std::string& temporary,
								const std::string& destination,
								bool replace);

	CopyLoopControl*		fControl;
	status_t				fFirstError;
	std::vector<char>		fBuffer;
};

} // namespace BPrivate

#endif // _ENTRY_COPIER_H
