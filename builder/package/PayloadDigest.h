/*
 * PayloadDigest: the SHA-256 digest a package records of its payload, so
 * the stub can tell a damaged or altered archive before anything runs.
 */
#ifndef _PAYLOAD_DIGEST_H
#define _PAYLOAD_DIGEST_H

#include <support/SupportDefs.h>

class PayloadDigest {
public:
	//! A digest of no bytes so far.
							PayloadDigest();

	//! Adds `length` bytes to the digested data.
	void					Update(const void* data, size_t length);
	/*! Writes the 32-byte digest of everything added to `digest`; the
		object then starts over. */
	void					Finish(uint8 digest[32]);

	/*! The digest of the whole file at `path` into `digest`; B_OK or the
		error of reading it. */
	static status_t			OfFile(const char* path, uint8 digest[32]);

private:
	void					_Blocks(const uint8* data, size_t count);
	void					_Block(const uint8* block);
	void					_Reset();

	uint32					fState[8];
	uint8					fBuffer[64];
	size_t					fBuffered;
	uint64					fLength;
};

#endif // _PAYLOAD_DIGEST_H
