#include <tracker/CopyLoopControl.h>


CopyLoopControl::CopyLoopControl()
{
}


CopyLoopControl::~CopyLoopControl()
{
}


void
CopyLoopControl::EntryStarted(const char*, const char*)
{
}


void
CopyLoopControl::UpdateStatus(const char*, off_t)
{
}


bool
CopyLoopControl::CheckUserCanceled()
{
	return false;
}


CopyLoopControl::OverwriteAnswer
CopyLoopControl::OverwriteOnConflict(const char*, const char*, bool, bool)
{
	// The standard control is used where the caller has already asked the
	// user, or where a copy is meant to bring the destination up to date.
	return kReplace;
}


bool
CopyLoopControl::FileError(const char*, const char*, status_t, bool)
{
	return false;
}
