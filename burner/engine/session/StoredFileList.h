/*
 * The file list as a project file stores it under "filenames": one text
 * in which every path is followed by one blank, and a blank inside a path
 * is written in the form of the pane that keeps the compilation - "*" in
 * the audio, MP3/Ogg and picture lists, "// " in the data and video
 * lists, "\ " in a cue or toc file's list. Projects of other programs
 * that read "filenames" only take it in that form, so it is written so
 * beside the whole names.
 */
#ifndef _STORED_FILE_LIST_H
#define _STORED_FILE_LIST_H

#include <orvane/StringList.h>
#include <support/String.h>

//! How a blank inside a path is written in the stored list of `kind`.
const char* stored_blank_for_kind(int32 kind);

//! `files` as the stored list of a compilation of `kind`.
BString stored_file_list(const Orv::Support::BStringList& files, int32 kind);

/*! The paths of the stored list `text` of a compilation of `kind`, blanks
	inside them given back, into `files` (emptied first). */
void read_stored_file_list(const char* text, int32 kind,
	Orv::Support::BStringList& files);

#endif // _STORED_FILE_LIST_H
