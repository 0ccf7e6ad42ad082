/*
 * BNodeInfo: the type information a node carries in its attributes - its
 * file type ("BEOS:TYPE"), its icons ("BEOS:M:STD_ICON" at 16 and
 * "BEOS:L:STD_ICON" at 32 pixels) and the application preferred for it
 * ("BEOS:PREF_APP").
 *
 * The node stays the caller's; it must live as long as the BNodeInfo.
 */
#ifndef _NODE_INFO_H
#define _NODE_INFO_H

#include <storage/Mime.h>

class BBitmap;
class BNode;

class BNodeInfo {
public:
							BNodeInfo();
							BNodeInfo(BNode* node);
	virtual					~BNodeInfo();

	//! B_BAD_VALUE for a null node, the node's own error when not open.
	status_t				SetTo(BNode* node);
	status_t				InitCheck() const;

	/*! The type into a buffer of B_MIME_TYPE_LENGTH bytes;
		B_ENTRY_NOT_FOUND when the node has none, B_BAD_DATA when what
		it has is not a type that fits. */
	virtual	status_t		GetType(char* type) const;
	//! Sets a valid type (B_BAD_VALUE otherwise); null removes it.
	virtual	status_t		SetType(const char* type);

	/*! The icon of `which` size as which * which bytes of B_CMAP8 pixels,
		row by row, into `bits` of at least that `size`. */
	virtual	status_t		GetIconBits(void* bits, size_t size,
								icon_size which) const;
	//! Sets the icon; null bits remove it.
	virtual	status_t		SetIconBits(const void* bits, size_t size,
								icon_size which);
	/*! The icon drawn into `icon`, a bitmap of `which` pixels square in
		any colour space (B_BAD_VALUE for another size). */
	virtual	status_t		GetIcon(BBitmap* icon,
								icon_size which = B_LARGE_ICON) const;
	//! Sets the icon from a bitmap of `which` pixels square; null removes it.
	virtual	status_t		SetIcon(const BBitmap* icon,
								icon_size which = B_LARGE_ICON);

	//! The preferred application's signature, as GetType() gives types.
	virtual	status_t		GetPreferredApp(char* signature,
								app_verb verb = B_OPEN) const;
	virtual	status_t		SetPreferredApp(const char* signature,
								app_verb verb = B_OPEN);

private:
							BNodeInfo(const BNodeInfo&);
	BNodeInfo&				operator=(const BNodeInfo&);

	status_t				_GetString(const char* name, char* buffer) const;
	status_t				_SetString(const char* name, const char* value);

	BNode*					fNode;
	status_t				fCStatus;
};

#endif // _NODE_INFO_H
