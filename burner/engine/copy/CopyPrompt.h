/*
 * CopyPrompt: how the disc-copy logic asks the user and tells the user
 * things. The copy pane and the main window implement it with alerts;
 * tests answer directly. Texts are in English; the implementation passes
 * them through the locale dictionary.
 */
#ifndef _COPY_PROMPT_H
#define _COPY_PROMPT_H

#include <support/SupportDefs.h>

class CopyPrompt {
public:
	virtual					~CopyPrompt() {}

	/*! Asks a question titled `title`; gives the index of the button chosen
		(0 for `first`), or -1 when it was closed unanswered. `third` may be
		null for a question with two buttons. */
	virtual int32			Ask(const char* title, const char* text,
								const char* first, const char* second,
								const char* third = nullptr) = 0;
	//! Shows a message with one button and waits until it is closed.
	virtual void			Tell(const char* title, const char* text,
								const char* button) = 0;
};

#endif // _COPY_PROMPT_H
