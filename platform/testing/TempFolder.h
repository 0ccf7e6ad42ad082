/*
 * Temporary folders for tests. The test program's main() points ORVANE_ROOT,
 * HOME and the XDG folders at a fresh temporary folder, so nothing a test
 * does touches the real home; TempFolder makes further folders inside it.
 */
#ifndef _TESTING_TEMP_FOLDER_H
#define _TESTING_TEMP_FOLDER_H

#include <string>

class TempFolder {
public:
	//! Creates a new empty folder under the test run's private root.
	TempFolder();
	//! Removes the folder with everything in it.
	~TempFolder();

	TempFolder(const TempFolder&) = delete;
	TempFolder& operator=(const TempFolder&) = delete;

	const std::string& Path() const { return fPath; }
	//! `Path()` + "/" + `name`.
	std::string operator/(const std::string& name) const;

private:
	std::string fPath;
};

//! The folder all of a test program's temporary files live in.
const std::string& test_run_root();

//! Writes `content` to `path`, creating or replacing it; true on success.
bool write_test_file(const std::string& path, const std::string& content);
//! The content of the file at `path`, or "" when it cannot be read.
std::string read_test_file(const std::string& path);
//! Removes a file or folder tree.
void remove_tree(const std::string& path);

#endif // _TESTING_TEMP_FOLDER_H
