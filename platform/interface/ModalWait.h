/*
 * Private to the interface kit: waiting for a modal answer (an alert's
 * button, a pop-up's choice) without freezing the caller's window.
 */
#ifndef _INTERFACE_MODAL_WAIT_H
#define _INTERFACE_MODAL_WAIT_H

#include <kernel/OS.h>

namespace BPrivate {

/*! Acquires `semaphore`; when the calling thread is a window's, the window
	keeps repainting meanwhile. Returns the final acquire status. */
status_t wait_repainting(sem_id semaphore);

} // namespace BPrivate

#endif // _INTERFACE_MODAL_WAIT_H
