/*
 * Keeps the test run's root folder in a file-static string, set by main and read by TempFolder and
 * test_run_root(). TempFolder makes a unique folder with mkdtemp under that root, or under /tmp
 * when no root is set, and removes the whole tree when it is destroyed. If mkdtemp fails, Path()
 * stays empty and nothing is removed.
 */
#include "testing/TempFolder.h"

#include <storage/Directory.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

std::string sRunRoot;

} // namespace


void
set_test_run_root(const std::string& root)
{
	sRunRoot = root;
}


const std::string&
test_run_root()
{
	return sRunRoot;
}


TempFolder::TempFolder()
{
	std::string pattern = (sRunRoot.empty() ? std::string("/tmp") : sRunRoot)
		+ "/tmp.XXXXXX";
	// mkdtemp replaces the XXXXXX in the string's own buffer, so pattern holds the created path.
	char* made = mkdtemp(&pattern[0]);
	if (made != nullptr)
		fPath = made;
}


TempFolder::~TempFolder()
{
	if (!fPath.empty())
		remove_tree(fPath);
}


std::string
TempFolder::operator/(const std::string& name) const
{
	return fPath + "/" + name;
}


bool
write_test_file(const std::string& path, const std::string& content)
{
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out << content;
	return out.good();
}


std::string
read_test_file(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	std::stringstream content;
	content << in.rdbuf();
	return content.str();
}


void
remove_tree(const std::string& path)
{
	remove_directory_tree(path.c_str());
}
