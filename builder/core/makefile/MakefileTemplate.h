/*
 * The makefile template: the text every generated makefile starts from.
 * Each line that takes a project value reads NAME " := " placeholder; the
 * comments explain each variable to whoever opens the makefile.
 */
#ifndef _MAKEFILE_TEMPLATE_H
#define _MAKEFILE_TEMPLATE_H

//! The template, with its "$PLACEHOLDER" names and "$WHICH_ENGINE$".
extern const char* const kMakefileTemplate;

#endif // _MAKEFILE_TEMPLATE_H
