/*
 * Private to the interface kit: the input state the display backends keep
 * up to date and everyone else reads.
 */
#ifndef _INTERFACE_INPUT_STATE_H
#define _INTERFACE_INPUT_STATE_H

#include <support/SupportDefs.h>

namespace BPrivate {

//! Records the modifier keys held now (what modifiers() answers).
void set_current_modifiers(uint32 modifiers);

} // namespace BPrivate

#endif // _INTERFACE_INPUT_STATE_H
