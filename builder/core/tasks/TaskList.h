/*
 * The model behind a project's ToDo tab: a nested list of tasks kept in
 * full-list order (every task, collapsed or not, depth first), each with a
 * text, a status, a priority, an outline level and an expanded flag.
 *
 * The list keeps its tree consistent at all times: the first task has
 * level 0, a task is at most one level deeper than the task before it, and
 * no task is deeper than kMaxTaskLevel. Every operation that would break
 * that is refused or repaired.
 */
#ifndef TASK_LIST_H
#define TASK_LIST_H

#include <orvane/StringList.h>
#include <support/Color.h>
#include <support/String.h>
#include <support/SupportDefs.h>

#include <vector>

enum {
	kTaskPending	= 0,
	kTaskDone		= 1,
	kTaskInProgress	= 2
};

enum task_sort_order {
	kTaskSortNone = 0,
	kTaskSortAlphaAscending,
	kTaskSortAlphaDescending,
	kTaskSortHighestPriorityFirst,
	kTaskSortLowestPriorityFirst,
	kTaskSortOrderCount
};

static const uint32 kMaxTaskLevel = 4;
static const int8 kLowestPriority = 0;
static const int8 kNormalPriority = 2;
static const int8 kHighestPriority = 4;

//! The marker that opens a stored task list; the sort order's index follows.
extern const char* const kTaskSortMarker;

struct Task {
	BString		text;
	int8		status = kTaskPending;
	int8		priority = kNormalPriority;
	uint32		level = 0;
	bool		expanded = true;
};

//! "Pending", "Done" or "In Progress" (not translated: the ToDo file's words).
const char* task_status_word(int8 status);
//! The colour of a task's text for its status.
rgb_color task_status_color(int8 status);
//! The colour of the "[ n ]" priority mark drawn after a task's text.
rgb_color task_priority_color(int8 priority);

class TaskList {
public:
	int32					CountTasks() const { return (int32)fTasks.size(); }
	//! The task at `index` of the full list; null when out of range.
	const Task*				TaskAt(int32 index) const;

	//! The parent of the task at `index`, -1 for a main task.
	int32					ParentOf(int32 index) const;
	//! How many tasks lie under the task at `index`, at every depth.
	int32					CountDescendants(int32 index) const;

	/*! Adds `task` the way the ToDo tab's "Add Task" does. `reference` is
		the selected task, or -1: then the last task is the reference.
		With `asSubTask` the task becomes the reference's last child (nothing
		is added when there is no reference or it is already at the deepest
		level). Otherwise, with `asMainTask` it is appended as a main task;
		without, it goes right after the reference and its sub-tasks with the
		reference's level (or first when the list is empty). The ancestors'
		statuses follow. Returns the new task's index, -1 when nothing was
		added. The text must not be empty. */
	int32					AddTask(const Task& task, int32 reference,
								bool asSubTask, bool asMainTask);

	/*! Removes the task at `index` with its sub-tasks. Returns the index to
		select afterwards: the same position, the last task when the removed
		one was last, -1 when the list is now empty or `index` was invalid. */
	int32					RemoveTask(int32 index);

	status_t				SetText(int32 index, const char* text);
	status_t				SetPriority(int32 index, int8 priority);
	status_t				SetExpanded(int32 index, bool expanded);

	/*! Sets a task's status. A task marked Done marks all its sub-tasks
		Done; then its ancestors follow (see UpdateAncestors). */
	status_t				SetStatus(int32 index, int8 status);

	/*! Brings every ancestor of the task at `index` in line with its
		status: Done makes an ancestor Done when everything under it is
		Done; Pending makes it Pending, or In Progress when something under
		it is In Progress; In Progress makes it In Progress. */
	void					UpdateAncestors(int32 index);

	bool					AllSubTasksAre(int32 index, int8 status) const;
	bool					AtLeastOneSubTaskIs(int32 index, int8 status) const;

	/*! Sorts siblings among themselves, each task keeping its sub-tasks
		under it; kTaskSortNone leaves the order alone. The sort is stable. */
	void					Sort(task_sort_order order);

	/*! Moves the task at `from` with all its sub-tasks so that it follows
		`target` the way a drop on the target's row places it: right after
		the target when the target is expanded (its first child when it has
		children), after the target's sub-tasks when it is collapsed. The
		moved tasks' levels are shifted only as far as needed to keep the
		tree consistent and not to adopt tasks that follow. B_BAD_INDEX for
		bad indexes, B_NOT_ALLOWED for a target inside the moved tasks or a
		move that would nest deeper than the deepest level. On success
		`_newIndex` (when given) gets the moved task's new position. */
	status_t				MoveTask(int32 from, int32 target,
								int32* _newIndex = NULL);

	void					MakeEmpty() { fTasks.clear(); }

	/*! The stored form: the sort marker with `order`, then one string per
		task: level, status, "0" expanded or "1" collapsed, priority, text. */
	Orv::Support::BStringList StoredForm(task_sort_order order) const;

	/*! Replaces the list by a stored form. The sort order named by a marker
		in the first string goes to `_order` (kTaskSortNone without one).
		Strings shorter than four characters are skipped; a non-digit, a
		status or priority out of range reads as Pending or normal priority;
		a level deeper than the task before allows is brought up to it.
		Returns how many strings were repaired or skipped (0 for a clean
		form). */
	int32					SetStoredForm(
								const Orv::Support::BStringList& stored,
								task_sort_order* _order = NULL);

private:
	int32					_SubtreeEnd(int32 index) const;
	void					_SortRange(int32 first, int32 end,
								task_sort_order order);

	std::vector<Task>		fTasks;
};

#endif // TASK_LIST_H
