/*
 * Private to the app kit: collects the threads of loopers that quit by
 * themselves.
 *
 * A thread made by spawn_thread() keeps its resources until somebody waits
 * for it. A looper that quits from its own thread has nobody waiting, so
 * its thread hands itself to the reaper as its last act, and the reaper's
 * thread waits for it.
 */
#ifndef _APP_THREAD_REAPER_H
#define _APP_THREAD_REAPER_H

#include <support/SupportDefs.h>

namespace BPrivate {

//! Waits for `thread` (which is ending) on the reaper thread.
void reap_thread(thread_id thread);

} // namespace BPrivate

#endif // _APP_THREAD_REAPER_H
