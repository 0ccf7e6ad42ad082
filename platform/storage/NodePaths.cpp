#include <storage/NodePaths.h>

#include <sys/stat.h>

#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace BPrivate {
namespace Storage {

namespace {

// Enough for every node a program shows at once; older notes are dropped
// first when more come.
const size_t kMaxNotes = 32768;

struct NoteTable {
	std::mutex							lock;
	std::map<node_ref, std::string>		paths;
	std::deque<node_ref>				order;
};


NoteTable&
note_table()
{
	// Never destroyed: the node monitor's thread may still look things up
	// while the program exits.
	static NoteTable* table = new NoteTable;
	return *table;
}

} // namespace


void
remember_node_path(const node_ref& ref, const char* path)
{
	if (path == nullptr || path[0] != '/')
		return;
	NoteTable& table = note_table();
	std::lock_guard<std::mutex> guard(table.lock);
	auto found = table.paths.find(ref);
	if (found != table.paths.end()) {
		found->second = path;
		return;
	}
	while (table.paths.size() >= kMaxNotes && !table.order.empty()) {
		table.paths.erase(table.order.front());
		table.order.pop_front();
	}
	table.paths.emplace(ref, path);
	table.order.push_back(ref);
}


status_t
find_node_path(const node_ref& ref, BString* path)
{
	if (path == nullptr)
		return B_BAD_VALUE;
	std::string found;
	{
		NoteTable& table = note_table();
		std::lock_guard<std::mutex> guard(table.lock);
		auto note = table.paths.find(ref);
		if (note == table.paths.end())
			return B_ENTRY_NOT_FOUND;
		found = note->second;
	}
	struct stat info;
	if (lstat(found.c_str(), &info) != 0 || info.st_dev != ref.device
		|| info.st_ino != ref.node) {
		return B_ENTRY_NOT_FOUND;
	}
	path->SetTo(found.c_str());
	return B_OK;
}

} // namespace Storage
} // namespace BPrivate
