/*
 * Private to the interface kit: the headless display's backend (see
 * HeadlessDisplay.h for what tests do with it).
 */
#ifndef _INTERFACE_HEADLESS_BACKEND_H
#define _INTERFACE_HEADLESS_BACKEND_H

#include <interface/DisplayBackend.h>

namespace BPrivate {

//! The headless backend, made on first use.
DisplayBackend* headless_backend();

} // namespace BPrivate

#endif // _INTERFACE_HEADLESS_BACKEND_H
