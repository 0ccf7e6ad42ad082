/*
 * The teams this program started with load_image(): kept so that waiting
 * for one reaps exactly that child, and so that thread calls can tell a
 * team's id from one of our own threads.
 */
#ifndef _KERNEL_TEAM_TABLE_H
#define _KERNEL_TEAM_TABLE_H

#include <support/SupportDefs.h>

//! True for a team started by load_image() and not yet waited for.
bool is_loaded_team(team_id team);
//! Waits for a loaded team to end, reaps it and gives its exit status.
status_t wait_for_team(team_id team, status_t* exitStatus);

#endif // _KERNEL_TEAM_TABLE_H
