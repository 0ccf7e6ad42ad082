/*
 * Waits on a semaphore in 30 ms slices, letting the calling window repaint between slices so that
 * a modal wait does not freeze it.
 */
#include <interface/ModalWait.h>

#include <interface/Window.h>

namespace BPrivate {

namespace {

// How often a waiting window repaints.
const bigtime_t kUpdateInterval = 30000;

} // namespace


status_t
wait_repainting(sem_id semaphore)
{
	BWindow* caller = dynamic_cast<BWindow*>(
		BLooper::LooperForThread(find_thread(nullptr)));
	status_t status;
	// Timeouts and interrupts retry; any other status ends the wait and is returned.
	while ((status = acquire_sem_etc(semaphore, 1, B_RELATIVE_TIMEOUT,
			kUpdateInterval)) == B_TIMED_OUT || status == B_INTERRUPTED) {
		if (caller != nullptr)
			caller->UpdateIfNeeded();
	}
	return status;
}

} // namespace BPrivate
