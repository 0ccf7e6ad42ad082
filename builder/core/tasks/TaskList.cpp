#include "core/tasks/TaskList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

const char* const kTaskSortMarker = "/:_s_o_r_t:/";

const char*
task_status_word(int8 status)
{
	switch (status) {
		case kTaskDone:
			return "Done";
		case kTaskInProgress:
			return "In Progress";
		default:
			return "Pending";
	}
}

rgb_color
task_status_color(int8 status)
{
	rgb_color color;
	switch (status) {
		case kTaskDone:
			return color.set_to(0, 140, 0);
		case kTaskInProgress:
			return color.set_to(225, 130, 0);
		default:
			return color.set_to(130, 0, 0);
	}
}

rgb_color
task_priority_color(int8 priority)
{
	rgb_color color;
	switch (priority) {
		case 0:
			return color.set_to(128, 128, 128);
		case 1:
			return color.set_to(64, 64, 64);
		case 3:
			return color.set_to(17, 170, 173);
		case 4:
			return color.set_to(0, 0, 255);
		default:
			return color.set_to(0, 0, 0);
	}
}

const Task*
TaskList::TaskAt(int32 index) const
{
	if (index < 0 || index >= CountTasks())
		return NULL;
	return &fTasks[index];
}

int32
TaskList::ParentOf(int32 index) const
{
	if (index <= 0 || index >= CountTasks())
		return -1;
	uint32 level = fTasks[index].level;
	// The parent is the nearest earlier task with a smaller level; for levels 0,1,2,1 the task at
	// index 3 has parent 0.
	for (int32 i = index - 1; i >= 0; i--) {
		if (fTasks[i].level < level)
			return i;
	}
	return -1;
}

// One past the last sub-task of the task at `index`.
int32
TaskList::_SubtreeEnd(int32 index) const
{
	uint32 level = fTasks[index].level;
	int32 end = index + 1;
	// Relies on sub-tasks forming a contiguous deeper run: for levels 0,1,2,1,0, _SubtreeEnd(1) is
	// 3 and _SubtreeEnd(0) is 4.
	while (end < CountTasks() && fTasks[end].level > level)
		end++;
	return end;
}

int32
TaskList::CountDescendants(int32 index) const
{
	if (index < 0 || index >= CountTasks())
		return 0;
	return _SubtreeEnd(index) - index - 1;
}

int32
TaskList::AddTask(const Task& task, int32 reference, bool asSubTask,
	bool asMainTask)
{
	if (task.text.Length() == 0)
		return -1;
	// With an empty list this leaves reference at -1, which the branches below treat as no
	// reference.
	if (reference < 0 || reference >= CountTasks())
		reference = CountTasks() - 1;

	Task added = task;
	added.expanded = true;
	int32 index;
	if (asSubTask) {
		if (reference < 0 || fTasks[reference].level >= kMaxTaskLevel)
			return -1;
		added.level = fTasks[reference].level + 1;
		index = _SubtreeEnd(reference);
	} else if (asMainTask || reference < 0) {
		added.level = 0;
		index = CountTasks();
	} else {
		added.level = fTasks[reference].level;
		// A sibling goes after the reference's sub-tasks, not straight after the reference, so it
		// does not adopt them.
		index = _SubtreeEnd(reference);
	}
	fTasks.insert(fTasks.begin() + index, added);
	// The ancestors follow the new task's status: a Pending task added under a Done parent makes
	// that parent Pending again.
	UpdateAncestors(index);
	return index;
}

int32
TaskList::RemoveTask(int32 index)
{
	if (index < 0 || index >= CountTasks())
		return -1;
	fTasks.erase(fTasks.begin() + index, fTasks.begin() + _SubtreeEnd(index));
	if (fTasks.empty())
		return -1;
	// The next task slides into index; removing the last of five tasks gives min(4, 3) = 3.
	return std::min(index, CountTasks() - 1);
}

status_t
TaskList::SetText(int32 index, const char* text)
{
	if (index < 0 || index >= CountTasks())
		return B_BAD_INDEX;
	if (text == NULL || text[0] == '\0')
		return B_BAD_VALUE;
	fTasks[index].text = text;
	return B_OK;
}

status_t
TaskList::SetPriority(int32 index, int8 priority)
{
	if (index < 0 || index >= CountTasks())
		return B_BAD_INDEX;
	if (priority < kLowestPriority || priority > kHighestPriority)
		return B_BAD_VALUE;
	fTasks[index].priority = priority;
	return B_OK;
}

status_t
TaskList::SetExpanded(int32 index, bool expanded)
{
	if (index < 0 || index >= CountTasks())
		return B_BAD_INDEX;
	fTasks[index].expanded = expanded;
	return B_OK;
}

status_t
TaskList::SetStatus(int32 index, int8 status)
{
	if (index < 0 || index >= CountTasks())
		return B_BAD_INDEX;
	if (status < kTaskPending || status > kTaskInProgress)
		return B_BAD_VALUE;
	fTasks[index].status = status;
	// Only Done spreads downward; Pending or In Progress leave the sub-tasks as they are.
	if (status == kTaskDone) {
		int32 end = _SubtreeEnd(index);
		for (int32 i = index + 1; i < end; i++)
			fTasks[i].status = kTaskDone;
	}
	UpdateAncestors(index);
	return B_OK;
}

void
TaskList::UpdateAncestors(int32 index)
{
	if (index < 0 || index >= CountTasks())
		return;
	// Every ancestor follows the status of the task itself, not of the
	// ancestor's child on the way up.
	int8 status = fTasks[index].status;
	for (int32 ancestor = ParentOf(index); ancestor >= 0;
			ancestor = ParentOf(ancestor)) {
		Task& task = fTasks[ancestor];
		switch (status) {
			case kTaskDone:
				// An ancestor with anything not Done below it keeps its status.
				if (AllSubTasksAre(ancestor, kTaskDone))
					task.status = kTaskDone;
				break;
			case kTaskPending:
				task.status = AtLeastOneSubTaskIs(ancestor, kTaskInProgress)
					? kTaskInProgress : kTaskPending;
				break;
			case kTaskInProgress:
				task.status = kTaskInProgress;
				break;
		}
	}
}

bool
TaskList::AllSubTasksAre(int32 index, int8 status) const
{
	if (index < 0 || index >= CountTasks())
		return true;
	int32 end = _SubtreeEnd(index);
	for (int32 i = index + 1; i < end; i++) {
		if (fTasks[i].status != status)
			return false;
	}
	return true;
}

bool
TaskList::AtLeastOneSubTaskIs(int32 index, int8 status) const
{
	if (index < 0 || index >= CountTasks())
		return false;
	int32 end = _SubtreeEnd(index);
	for (int32 i = index + 1; i < end; i++) {
		if (fTasks[i].status == status)
			return true;
	}
	return false;
}

namespace {

bool
SortsBefore(const Task& a, const Task& b, task_sort_order order)
{
	int byText = strcmp(a.text.String(), b.text.String());
	switch (order) {
		case kTaskSortAlphaAscending:
			return byText < 0;
		case kTaskSortAlphaDescending:
			return byText > 0;
		case kTaskSortHighestPriorityFirst:
			if (a.priority != b.priority)
				return a.priority > b.priority;
			return byText < 0;
		case kTaskSortLowestPriorityFirst:
			if (a.priority != b.priority)
				return a.priority < b.priority;
			return byText < 0;
		default:
			return false;
	}
}

} // namespace

// Sorts the siblings in [first, end), which all lie under one parent (or
// at the top), then the children of each of them.
void
TaskList::_SortRange(int32 first, int32 end, task_sort_order order)
{
	struct Block {
		int32 start;
		int32 end;
	};
	std::vector<Block> blocks;
	// Each block is one sibling with its whole subtree; stepping by _SubtreeEnd skips over the
	// children.
	for (int32 i = first; i < end; i = _SubtreeEnd(i))
		blocks.push_back({i, _SubtreeEnd(i)});

	std::stable_sort(blocks.begin(), blocks.end(),
		[&](const Block& a, const Block& b) {
			return SortsBefore(fTasks[a.start], fTasks[b.start], order);
		});

	// Blocks differ in size, so they are gathered in a copy and written back over the same range,
	// whose length does not change.
	std::vector<Task> sorted;
	sorted.reserve(end - first);
	for (const Block& block : blocks) {
		sorted.insert(sorted.end(), fTasks.begin() + block.start,
			fTasks.begin() + block.end);
	}
	std::copy(sorted.begin(), sorted.end(), fTasks.begin() + first);

	// This pass runs after the copy, so each sibling's subtree is found at its new position.
	for (int32 i = first; i < end; i = _SubtreeEnd(i))
		_SortRange(i + 1, _SubtreeEnd(i), order);
}

void
TaskList::Sort(task_sort_order order)
{
	if (order <= kTaskSortNone || order >= kTaskSortOrderCount)
		return;
	_SortRange(0, CountTasks(), order);
}

status_t
TaskList::MoveTask(int32 from, int32 target, int32* _newIndex)
{
	if (from < 0 || from >= CountTasks() || target < 0
		|| target >= CountTasks()) {
		return B_BAD_INDEX;
	}
	int32 fromEnd = _SubtreeEnd(from);
	if (target >= from && target < fromEnd)
		return B_NOT_ALLOWED;

	int32 destination = fTasks[target].expanded
		? target + 1 : _SubtreeEnd(target);

	// The moved tasks' new level lies between the level of the task that
	// will follow them (lower would make that task one of theirs) and one
	// below the task before them.
	uint32 previousLevel = fTasks[destination - 1].level;
	uint32 nextLevel = 0;
	// When destination equals from, the task there is the moved one itself, so the task after its
	// subtree gives the next level.
	if (destination < CountTasks() && destination != from)
		nextLevel = fTasks[destination].level;
	else if (destination == from && fromEnd < CountTasks())
		nextLevel = fTasks[fromEnd].level;
	// Example: levels 0,1,0 (A, A1, B), moving B onto expanded A: destination 1, previous level 0,
	// next level 1, so B gets min(max(0, 1), 1) = 1 and lands before A1 as its sibling.
	uint32 level = std::min(std::max(fTasks[from].level, nextLevel),
		previousLevel + 1);

	uint32 deepest = 0;
	for (int32 i = from; i < fromEnd; i++)
		deepest = std::max(deepest, fTasks[i].level - fTasks[from].level);
	// deepest is the subtree's depth below its head; a head at new level 3 with grandchildren
	// would reach 5 and is refused.
	if (level + deepest > kMaxTaskLevel)
		return B_NOT_ALLOWED;

	std::vector<Task> moved(fTasks.begin() + from, fTasks.begin() + fromEnd);
	// shift may be negative; every moved task is at least as deep as the head, so no level goes
	// below zero.
	int32 shift = (int32)level - (int32)fTasks[from].level;
	for (Task& task : moved)
		task.level += shift;

	fTasks.erase(fTasks.begin() + from, fTasks.begin() + fromEnd);
	// Erasing first moves later tasks up; a two-task subtree from 0 with destination 5 is inserted
	// at 3.
	if (destination > from)
		destination -= fromEnd - from;
	fTasks.insert(fTasks.begin() + destination, moved.begin(), moved.end());
	if (_newIndex != NULL)
		*_newIndex = destination;
	return B_OK;
}

Orv::Support::BStringList
TaskList::StoredForm(task_sort_order order) const
{
	Orv::Support::BStringList stored;
	BString marker(kTaskSortMarker);
	marker << (int32)order;
	stored.AddItem(marker);
	for (const Task& task : fTasks) {
		BString line;
		// Each numeric field is one digit (level up to 4, status up to 2, priority up to 4), which
		// lets SetStoredForm read them by position; "0" marks expanded.
		line << task.level << (int32)task.status << (task.expanded ? "0" : "1")
			<< (int32)task.priority << task.text;
		stored.AddItem(line);
	}
	return stored;
}

int32
TaskList::SetStoredForm(const Orv::Support::BStringList& stored,
	task_sort_order* _order)
{
	fTasks.clear();
	if (_order != NULL)
		*_order = kTaskSortNone;

	int32 repaired = 0;
	uint32 first = 0;
	const size_t markerLength = strlen(kTaskSortMarker);
	if (stored.CountItems() > 0) {
		BString head = stored.StringAt(0);
		// A marker is only looked for in the first string; without one that string is read as a
		// task.
		if (strncmp(head.String(), kTaskSortMarker, markerLength) == 0) {
			first = 1;
			const char* digits = head.String() + markerLength;
			char* end = NULL;
			long order = strtol(digits, &end, 10);
			// The digits must reach the end of the string; a bad order counts as one repair and
			// leaves kTaskSortNone.
			if (end == digits || *end != '\0' || order < kTaskSortNone
				|| order >= kTaskSortOrderCount) {
				repaired++;
			} else if (_order != NULL)
				*_order = (task_sort_order)order;
		}
	}

	for (uint32 i = first; i < stored.CountItems(); i++) {
		BString line = stored.StringAt(i);
		if (line.Length() < 4) {
			repaired++;
			continue;
		}
		const char* text = line.String();
		bool clean = true;
		auto digit = [&](char c, int fallback, int maximum) {
			if (c < '0' || c - '0' > maximum) {
				clean = false;
				return fallback;
			}
			return c - '0';
		};
		Task task;
		uint32 level = digit(text[0], 0, 9);
		task.status = digit(text[1], kTaskPending, kTaskInProgress);
		// Any third character other than '1' reads as expanded, and only '0' and '1' count as
		// clean.
		task.expanded = text[2] != '1';
		if (text[2] != '0' && text[2] != '1')
			clean = false;
		task.priority = digit(text[3], kNormalPriority, kHighestPriority);
		task.text = text + 4;

		uint32 allowed = fTasks.empty() ? 0 : fTasks.back().level + 1;
		allowed = std::min(allowed, kMaxTaskLevel);
		// Example: levels 0 then 3 read as 0 then 1, since a task may be at most one deeper than
		// the one before.
		if (level > allowed) {
			level = allowed;
			clean = false;
		}
		task.level = level;
		fTasks.push_back(task);
		if (!clean)
			repaired++;
	}
	return repaired;
}
