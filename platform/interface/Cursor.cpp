/*
 * Holds a cursor either as a system cursor id or as a copy of 68 bytes of one-bit cursor data,
 * with pixel lookups into the copied colour and mask planes. A cursor made from data gets id 0,
 * and equality compares the id, the data flag and all stored bytes.
 */
#include <interface/Cursor.h>

#include <string.h>

namespace {

const int32 kCursorDataSize = 68;
const int32 kColorOffset = 4;
const int32 kMaskOffset = 36;

const BCursor sDefaultCursor(B_CURSOR_ID_SYSTEM_DEFAULT);
const BCursor sIBeamCursor(B_CURSOR_ID_I_BEAM);

} // namespace

const BCursor* B_CURSOR_SYSTEM_DEFAULT = &sDefaultCursor;
const BCursor* B_CURSOR_I_BEAM = &sIBeamCursor;


BCursor::BCursor(const void* cursorData)
	:
	fID(B_CURSOR_ID_SYSTEM_DEFAULT),
	fHasData(false)
{
	// Zeroed so that two cursors without data compare equal whenever their ids match.
	memset(fData, 0, sizeof(fData));
	const uint8* data = (const uint8*)cursorData;
	// Only 16×16 one-bit cursors exist; anything else is refused.
	if (data == nullptr || data[0] != 16 || data[1] != 1 || data[2] >= 16
		|| data[3] >= 16)
		return;
	memcpy(fData, data, kCursorDataSize);
	fHasData = true;
	fID = (BCursorID)0;
}


BCursor::BCursor(BCursorID id)
	:
	fID(id),
	fHasData(false)
{
	memset(fData, 0, sizeof(fData));
}


bool
BCursor::operator==(const BCursor& other) const
{
	return fID == other.fID && fHasData == other.fHasData
		&& memcmp(fData, other.fData, sizeof(fData)) == 0;
}


BCursorID
BCursor::ID() const
{
	return fID;
}


bool
BCursor::HasData() const
{
	return fHasData;
}


int32
BCursor::HotSpotX() const
{
	return fData[3];
}


int32
BCursor::HotSpotY() const
{
	return fData[2];
}


bool
BCursor::IsSet(int32 x, int32 y) const
{
	if (!fHasData || x < 0 || y < 0 || x >= 16 || y >= 16)
		return false;
	// Each row takes two bytes with the leftmost pixel in the high bit: pixel (9, 2) reads byte 36
	// + 4 + 1 = 41 under the bit 0x80 >> 1 = 0x40.
	return (fData[kMaskOffset + y * 2 + x / 8] & (0x80 >> (x % 8))) != 0;
}


bool
BCursor::IsBlack(int32 x, int32 y) const
{
	if (!fHasData || x < 0 || y < 0 || x >= 16 || y >= 16)
		return false;
	return (fData[kColorOffset + y * 2 + x / 8] & (0x80 >> (x % 8))) != 0;
}
