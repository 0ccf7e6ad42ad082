/*
 * Helpers of the package tests: the real stub in its installed place, a
 * small real program, running a package, a minimal ZIP writer for hostile
 * archives, and a package writer that builds packages the way the builder
 * does, with knobs to damage them.
 */
#ifndef _PACKAGE_FIXTURE_H
#define _PACKAGE_FIXTURE_H

#include "SpackEngine.h"

#include <string>
#include <vector>

//! An engine that keeps its progress instead of sending it.
class RecordingEngine : public SpackEngine {
public:
	std::vector<std::string> updates;
	uint32					result = 0;

protected:
	void					SendUpdate(const BString& text) override;
	void					SendResult(uint32 what) override;
};

//! Copies the built stub to where "/boot/beos/bin/OrvanePackage" lands;
//! gives that path.
std::string install_stub();

/*! Compiles a program that prints "hello from <name>" into `folder`;
	gives its path, or "" when g++ failed. */
std::string build_fixture_program(const std::string& folder,
	const std::string& name);

struct RunResult {
	int						status;
	std::string				output;		// standard output and error
};

//! Runs a program to its end with its output captured.
RunResult run_and_capture(const std::vector<std::string>& argv);

/*! A ZIP archive of stored entries, written by hand. Its records are also
	handed out one by one, so a test can lay out an archive of its own. */
class ZipWriter {
public:
	void					AddFile(const std::string& name,
								const std::string& data,
								bool encrypted = false, bool badCrc = false);
	//! A file whose local header carries `localName` instead of `name`.
	void					AddMislabelledFile(const std::string& name,
								const std::string& localName,
								const std::string& data);
	void					AddFolder(const std::string& name);
	void					AddLink(const std::string& name,
								const std::string& target);
	//! The archive's bytes.
	std::string				Bytes() const;

	//! Every entry's local header and data, in order.
	std::string				LocalRecords() const;
	/*! The central directory record of entry `index`, its local header's
		offset moved by `offsetShift`. */
	std::string				CentralRecord(size_t index,
								int64 offsetShift = 0) const;
	//! An end record as a ZIP writer would put it after a directory.
	static std::string		EndRecord(uint16 count, uint32 directorySize,
								uint32 directoryOffset,
								uint16 commentLength = 0);

private:
	struct Entry {
		std::string			name;
		std::string			localName;
		std::string			data;
		uint32				mode;
		uint16				flags;
		uint32				crc;
		uint32				offset;
	};

	void					_Add(const std::string& name,
								const std::string& localName,
								const std::string& data, uint32 mode,
								uint16 flags, bool badCrc);

	std::vector<Entry>		fEntries;
	std::string				fLocal;
};

//! How write_test_package damages what it writes.
struct PackageKnobs {
	bool					digest = true;
	bool					marker = true;
	bool					markerOverride = false;
	int64					markerValue = 0;
	std::string				preScript;
	std::string				postScript;
	std::string				productName = "Test Product";
	size_t					cutFromEnd = 0;		// bytes cut off the payload
	bool					flipPayloadByte = false;
};

/*! Writes a package at `path`: the installed stub, the package resources,
	the marker and `archive` as payload, changed by `knobs`. */
bool write_test_package(const std::string& path, const std::string& archive,
	const PackageKnobs& knobs);

//! Every path below `folder` (relative, sorted), links not followed.
std::vector<std::string> list_tree(const std::string& folder);

#endif // _PACKAGE_FIXTURE_H
