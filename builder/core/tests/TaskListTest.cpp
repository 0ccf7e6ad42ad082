#include <core/tasks/TaskList.h>
#include <core/tasks/TodoFile.h>

#include <testing/TempFolder.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using Orv::Support::BStringList;

Task
MakeTask(const char* text, int8 priority = kNormalPriority,
	int8 status = kTaskPending)
{
	Task task;
	task.text = text;
	task.priority = priority;
	task.status = status;
	return task;
}

// The list as "level:text" lines, one per task, for comparing whole trees.
std::string
Outline(const TaskList& list)
{
	std::string outline;
	for (int32 i = 0; i < list.CountTasks(); i++) {
		const Task* task = list.TaskAt(i);
		outline += std::to_string(task->level) + ":" + task->text.String()
			+ "\n";
	}
	return outline;
}

// Builds a list from "level:text" lines.
TaskList
FromOutline(const char* outline)
{
	BStringList stored;
	std::string text(outline);
	size_t start = 0;
	while (start < text.size()) {
		size_t end = text.find('\n', start);
		std::string line = text.substr(start, end - start);
		std::string form = line.substr(0, 1) + "002" + line.substr(2);
		stored.AddItem(BString(form.c_str()));
		start = end + 1;
	}
	TaskList list;
	EXPECT_EQ(0, list.SetStoredForm(stored));
	return list;
}

} // namespace

TEST(TaskListAdd, PlacesTasksAsTheToDoTabDoes)
{
	TaskList list;
	// An empty list with "New Main Task" off and no selection: the text
	// becomes the first task.
	EXPECT_EQ(0, list.AddTask(MakeTask("Write docs"), -1, false, false));
	// A sub-task of a selected task goes after its last child.
	EXPECT_EQ(1, list.AddTask(MakeTask("Intro"), 0, true, false));
	EXPECT_EQ(2, list.AddTask(MakeTask("Usage"), 0, true, false));
	// A sibling after a task goes after the task's whole subtree.
	EXPECT_EQ(3, list.AddTask(MakeTask("Release"), 0, false, false));
	// Without a selection the reference is the last task.
	EXPECT_EQ(4, list.AddTask(MakeTask("Tag"), -1, true, false));
	// "New Main Task" appends at level 0.
	EXPECT_EQ(5, list.AddTask(MakeTask("Later"), 1, false, true));
	EXPECT_EQ("0:Write docs\n1:Intro\n1:Usage\n0:Release\n1:Tag\n0:Later\n",
		Outline(list));

	// No sub-task under the deepest level, none in an empty list, no
	// empty text.
	TaskList deep = FromOutline("0:a\n1:b\n2:c\n3:d\n4:e\n");
	EXPECT_EQ(-1, deep.AddTask(MakeTask("f"), 4, true, false));
	EXPECT_EQ(5, deep.CountTasks());
	TaskList empty;
	EXPECT_EQ(-1, empty.AddTask(MakeTask("f"), -1, true, false));
	EXPECT_EQ(-1, empty.AddTask(MakeTask(""), -1, false, true));
	EXPECT_EQ(0, empty.CountTasks());
}

TEST(TaskListRemove, TakesTheSubtreeAndSaysWhatToSelect)
{
	TaskList list = FromOutline("0:a\n1:b\n2:c\n0:d\n");
	EXPECT_EQ(0, list.RemoveTask(0));
	EXPECT_EQ("0:d\n", Outline(list));
	list = FromOutline("0:a\n0:b\n1:c\n");
	EXPECT_EQ(0, list.RemoveTask(1));
	EXPECT_EQ(-1, list.RemoveTask(0));
	EXPECT_EQ(-1, list.RemoveTask(5));
}

TEST(TaskListStatus, FollowsTheRulesUpAndDownTheTree)
{
	// a
	//   b
	//     c
	//     d
	//   e
	TaskList list = FromOutline("0:a\n1:b\n2:c\n2:d\n1:e\n");

	// Done marks every sub-task Done; an ancestor becomes Done only when
	// everything under it is.
	ASSERT_EQ(B_OK, list.SetStatus(1, kTaskDone));
	EXPECT_EQ(kTaskDone, list.TaskAt(2)->status);
	EXPECT_EQ(kTaskDone, list.TaskAt(3)->status);
	EXPECT_EQ(kTaskPending, list.TaskAt(0)->status);
	ASSERT_EQ(B_OK, list.SetStatus(4, kTaskDone));
	EXPECT_EQ(kTaskDone, list.TaskAt(0)->status);

	// In Progress climbs to the top.
	ASSERT_EQ(B_OK, list.SetStatus(2, kTaskInProgress));
	EXPECT_EQ(kTaskInProgress, list.TaskAt(1)->status);
	EXPECT_EQ(kTaskInProgress, list.TaskAt(0)->status);

	// Pending makes ancestors Pending unless something else under them is
	// In Progress.
	ASSERT_EQ(B_OK, list.SetStatus(3, kTaskPending));
	EXPECT_EQ(kTaskInProgress, list.TaskAt(1)->status);
	EXPECT_EQ(kTaskInProgress, list.TaskAt(0)->status);
	ASSERT_EQ(B_OK, list.SetStatus(2, kTaskPending));
	EXPECT_EQ(kTaskPending, list.TaskAt(1)->status);
	EXPECT_EQ(kTaskPending, list.TaskAt(0)->status);

	// A new sub-task of a Done task makes it Pending again.
	ASSERT_EQ(B_OK, list.SetStatus(0, kTaskDone));
	int32 added = list.AddTask(MakeTask("f"), 4, true, false);
	ASSERT_EQ(5, added);
	EXPECT_EQ(kTaskPending, list.TaskAt(4)->status);
	EXPECT_EQ(kTaskPending, list.TaskAt(0)->status);

	EXPECT_EQ(B_BAD_VALUE, list.SetStatus(0, 3));
	EXPECT_EQ(B_BAD_INDEX, list.SetStatus(9, kTaskDone));
}

TEST(TaskListSort, SortsSiblingsAndKeepsSubtreesTogether)
{
	// b (priority 4) with z (3) and y (0), a (1), c (4) with x (2).
	struct Case {
		task_sort_order order;
		const char* expected;
	} cases[] = {
		{kTaskSortNone, "0:b\n1:z\n1:y\n0:a\n0:c\n1:x\n"},
		{kTaskSortAlphaAscending, "0:a\n0:b\n1:y\n1:z\n0:c\n1:x\n"},
		{kTaskSortAlphaDescending, "0:c\n1:x\n0:b\n1:z\n1:y\n0:a\n"},
		// b and c share a priority: the tie goes by ascending text.
		{kTaskSortHighestPriorityFirst, "0:b\n1:z\n1:y\n0:c\n1:x\n0:a\n"},
		{kTaskSortLowestPriorityFirst, "0:a\n0:b\n1:y\n1:z\n0:c\n1:x\n"},
	};
	for (const Case& test : cases) {
		TaskList list = FromOutline("0:b\n1:z\n1:y\n0:a\n0:c\n1:x\n");
		const int8 priorities[] = {4, 3, 0, 1, 4, 2};
		for (int32 i = 0; i < list.CountTasks(); i++)
			ASSERT_EQ(B_OK, list.SetPriority(i, priorities[i]));
		list.Sort(test.order);
		EXPECT_EQ(test.expected, Outline(list)) << "order " << test.order;
	}
}

TEST(TaskListMove, MovesWholeSubtreesAndKeepsLevelsConsistent)
{
	struct Case {
		const char* name;
		const char* before;
		int32 from;
		int32 target;
		bool collapseTarget;
		status_t result;
		const char* after;
	} cases[] = {
		{"after a sibling", "0:a\n1:a1\n0:b\n0:c\n", 0, 3, false, B_OK,
			"0:b\n0:c\n0:a\n1:a1\n"},
		{"onto the first row goes after it", "0:a\n0:b\n1:b1\n", 1, 0,
			false, B_OK, "0:a\n0:b\n1:b1\n"},
		{"into an expanded parent becomes its first child",
			"0:a\n1:a1\n0:b\n", 2, 0, false, B_OK, "0:a\n1:b\n1:a1\n"},
		{"after a collapsed task skips its children",
			"0:a\n1:a1\n0:b\n", 2, 0, true, B_OK, "0:a\n1:a1\n0:b\n"},
		// c may stay at most one level below d, so it becomes d's child.
		{"a task keeps its level as far as the task before allows",
			"0:a\n1:b\n2:c\n0:d\n", 2, 3, false, B_OK,
			"0:a\n1:b\n0:d\n1:c\n"},
		{"never into its own subtree", "0:a\n1:b\n0:c\n", 0, 1, false,
			B_NOT_ALLOWED, "0:a\n1:b\n0:c\n"},
		{"a drop that needs no new level keeps it",
			"0:a\n1:b\n2:c\n3:d\n0:e\n1:f\n", 4, 3, false, B_OK,
			"0:a\n1:b\n2:c\n3:d\n0:e\n1:f\n"},
		{"never deeper than the deepest level",
			"0:a\n1:b\n2:c\n3:d\n4:d1\n0:e\n1:f\n", 5, 3, false,
			B_NOT_ALLOWED, "0:a\n1:b\n2:c\n3:d\n4:d1\n0:e\n1:f\n"},
		{"bad index", "0:a\n", 0, 4, false, B_BAD_INDEX, "0:a\n"},
	};
	for (const Case& test : cases) {
		TaskList list = FromOutline(test.before);
		if (test.collapseTarget)
			list.SetExpanded(test.target, false);
		EXPECT_EQ(test.result, list.MoveTask(test.from, test.target))
			<< test.name;
		EXPECT_EQ(test.after, Outline(list)) << test.name;
	}
}

TEST(TaskListStoredForm, RoundTripsAndRepairsHostileForms)
{
	TaskList list = FromOutline("0:Write docs\n1:Intro\n");
	list.SetStatus(1, kTaskDone);
	list.SetExpanded(0, false);
	list.SetPriority(1, 4);
	BStringList stored = list.StoredForm(kTaskSortHighestPriorityFirst);
	ASSERT_EQ(3u, stored.CountItems());
	EXPECT_STREQ("/:_s_o_r_t:/3", stored.StringAt(0).String());
	// Intro is Done and so is everything under Write docs.
	EXPECT_STREQ("0112Write docs", stored.StringAt(1).String());
	EXPECT_STREQ("1104Intro", stored.StringAt(2).String());

	TaskList copy;
	task_sort_order order;
	EXPECT_EQ(0, copy.SetStoredForm(stored, &order));
	EXPECT_EQ(kTaskSortHighestPriorityFirst, order);
	EXPECT_EQ(Outline(list), Outline(copy));
	EXPECT_FALSE(copy.TaskAt(0)->expanded);

	// Without the marker the first string is a task.
	BStringList plain;
	plain.AddItem(BString("0002First"));
	EXPECT_EQ(0, copy.SetStoredForm(plain, &order));
	EXPECT_EQ(kTaskSortNone, order);
	EXPECT_EQ("0:First\n", Outline(copy));

	// Short strings, non-digits, out-of-range values and level jumps.
	BStringList hostile;
	hostile.AddItem(BString("/:_s_o_r_t:/9"));
	hostile.AddItem(BString("3002deep first"));
	hostile.AddItem(BString("00"));
	hostile.AddItem(BString(""));
	hostile.AddItem(BString("x9z7odd"));
	hostile.AddItem(BString("9002too deep"));
	EXPECT_EQ(6, copy.SetStoredForm(hostile, &order));
	EXPECT_EQ(kTaskSortNone, order);
	EXPECT_EQ("0:deep first\n0:odd\n1:too deep\n", Outline(copy));
	EXPECT_EQ(kTaskPending, copy.TaskAt(1)->status);
	EXPECT_EQ(kNormalPriority, copy.TaskAt(1)->priority);
}

TEST(TodoFile, WritesTheExactText)
{
	TaskList list = FromOutline(
		"0:Write docs\n1:Intro\n2:Deep\n1:Outline\n0:Ship\n");
	list.SetStatus(1, kTaskDone);
	list.SetPriority(1, 4);
	list.SetStatus(4, kTaskInProgress);
	list.SetPriority(4, 0);
	EXPECT_STREQ(
		"\n* Write docs  [Pending]  [3]\n"
		"\t> Intro  [Done]  [5]\n"
		"\t\t- Deep  [Done]  [3]\n"
		"\t> Outline  [Pending]  [3]\n"
		"\n* Ship  [In Progress]  [1]\n",
		todo_file_text(list.StoredForm(kTaskSortNone)).String());

	TempFolder folder;
	TaskList empty;
	ASSERT_EQ(B_OK, write_todo_file(folder.Path().c_str(), "ToDo.txt",
		empty.StoredForm(kTaskSortNone)));
	BString written("not empty");
	ASSERT_EQ(B_OK, written.LoadFromFile((folder / "ToDo.txt").c_str()));
	EXPECT_EQ(0, written.Length());

	ASSERT_EQ(B_OK, write_todo_file(folder.Path().c_str(), "ToDo.txt",
		list.StoredForm(kTaskSortNone)));
	ASSERT_EQ(B_OK, written.LoadFromFile((folder / "ToDo.txt").c_str()));
	EXPECT_EQ(todo_file_text(list.StoredForm(kTaskSortNone)), written);

	// The name cannot leave the project folder.
	for (const char* name : {"", "..", ".", "../ToDo.txt", "sub/ToDo.txt"}) {
		EXPECT_EQ(B_BAD_VALUE, write_todo_file(folder.Path().c_str(), name,
			list.StoredForm(kTaskSortNone))) << name;
	}
	// A folder that cannot be written says so.
	EXPECT_NE(B_OK, write_todo_file((folder / "missing").c_str(),
		"ToDo.txt", list.StoredForm(kTaskSortNone)));
}
