/*
 * Computes SHA-256 over bytes fed in pieces. Update gathers input into 64-byte blocks in fBuffer
 * and hands whole blocks to _Blocks; Finish pads the data, writes out the state big-endian and
 * resets. _Blocks uses the processor's SHA instructions when the start-up CPU check passed, else
 * the portable per-block routine. Both update the same fState words, so the result is the same
 * either way. OfFile streams one file through a single object.
 */
#include "PayloadDigest.h"

#include <support/Errors.h>

#if defined(__x86_64__) || defined(__i386__)
#	include <cpuid.h>
#	include <immintrin.h>
#	define PAYLOAD_DIGEST_SHA_EXTENSIONS 1
#endif

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

namespace {

// Sixty-four round constants, one added in each round by both block routines; the instruction path
// loads them four at a time.
const uint32 kRound[64] = {
	0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1,
	0x923f82a4, 0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3,
	0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786,
	0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
	0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147,
	0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13,
	0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b,
	0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
	0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a,
	0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208,
	0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2
};


inline uint32
Rotate(uint32 value, int bits)
{
	// bits must stay within 1 to 31, since a shift by 32 is undefined; every call here uses 2 to
	// 25.
	return (value >> bits) | (value << (32 - bits));
}


#ifdef PAYLOAD_DIGEST_SHA_EXTENSIONS

bool
HasShaExtensions()
{
	unsigned int a, b, c, d;
	// Checks feature bits of CPUID leaves 1 and 7 for the instruction sets named in the target
	// attribute below; a leaf-7 query that fails gives false.
	if (!__get_cpuid(1, &a, &b, &c, &d)
		|| (c & (1u << 9)) == 0 || (c & (1u << 19)) == 0)
		return false;
	return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & (1u << 29)) != 0;
}


// Evaluated once during static initialisation, so the check is not repeated for each block.
const bool kUseShaExtensions = HasShaExtensions();


// The processor's SHA-256 instructions keep the state as ABEF and CDGH
// halves; the message schedule runs four words at a time.
__attribute__((target("sha,sse4.1,ssse3"))) void
ShaExtensionBlocks(uint32* state, const uint8* data, size_t count)
{
	const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL,
		0x0405060700010203ULL);
	__m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state));
	__m128i high = _mm_loadu_si128(
		reinterpret_cast<const __m128i*>(state + 4));
	low = _mm_shuffle_epi32(low, 0xb1);
	high = _mm_shuffle_epi32(high, 0x1b);
	__m128i abef = _mm_alignr_epi8(low, high, 8);
	__m128i cdgh = _mm_blend_epi16(high, low, 0xf0);

	for (; count > 0; count--, data += 64) {
		__m128i savedAbef = abef;
		__m128i savedCdgh = cdgh;
		__m128i words[4];
		for (int i = 0; i < 4; i++) {
			words[i] = _mm_shuffle_epi8(_mm_loadu_si128(
				reinterpret_cast<const __m128i*>(data + 16 * i)), byteSwap);
		}
		// Sixteen passes of four rounds make the 64 rounds; each _mm_sha256rnds2_epu32 does two,
		// and the 0x0e shuffle moves the message's upper two words down for the second pair.
		for (int i = 0; i < 16; i++) {
			__m128i message = _mm_add_epi32(words[i & 3], _mm_loadu_si128(
				reinterpret_cast<const __m128i*>(kRound + 4 * i)));
			cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
			message = _mm_shuffle_epi32(message, 0x0e);
			abef = _mm_sha256rnds2_epu32(abef, cdgh, message);
			// words is a ring of four vectors; pass i overwrites slot i & 3 with the four schedule
			// words needed four passes later. The last four passes need no new words, so twelve
			// passes produce the 48 extended words.
			if (i < 12) {
				__m128i next = _mm_sha256msg1_epu32(words[i & 3],
					words[(i + 1) & 3]);
				next = _mm_add_epi32(next, _mm_alignr_epi8(words[(i + 3) & 3],
					words[(i + 2) & 3], 4));
				words[i & 3] = _mm_sha256msg2_epu32(next, words[(i + 3) & 3]);
			}
		}
		// Adding the saved halves is the feed-forward that closes each block, matching _Block's
		// additions to fState.
		abef = _mm_add_epi32(abef, savedAbef);
		cdgh = _mm_add_epi32(cdgh, savedCdgh);
	}

	__m128i feba = _mm_shuffle_epi32(abef, 0x1b);
	__m128i dchg = _mm_shuffle_epi32(cdgh, 0xb1);
	_mm_storeu_si128(reinterpret_cast<__m128i*>(state),
		_mm_blend_epi16(feba, dchg, 0xf0));
	_mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4),
		_mm_alignr_epi8(dchg, feba, 8));
}

#endif // PAYLOAD_DIGEST_SHA_EXTENSIONS

} // namespace


PayloadDigest::PayloadDigest()
{
	_Reset();
}


void
PayloadDigest::Update(const void* data, size_t length)
{
	const uint8* bytes = static_cast<const uint8*>(data);
	fLength += length;
	// A partial block is topped up first to keep byte order: with 60 bytes buffered and 10 new
	// ones, 4 complete the block, it is hashed, and the other 6 continue below.
	if (fBuffered > 0) {
		size_t take = 64 - fBuffered;
		if (take > length)
			take = length;
		memcpy(fBuffer + fBuffered, bytes, take);
		fBuffered += take;
		bytes += take;
		length -= take;
		if (fBuffered < 64)
			return;
		_Blocks(fBuffer, 1);
		fBuffered = 0;
	}
	if (length >= 64) {
		// Whole blocks are hashed straight from the caller's memory; only the remainder under 64
		// bytes is copied.
		_Blocks(bytes, length / 64);
		bytes += length / 64 * 64;
		length %= 64;
	}
	memcpy(fBuffer, bytes, length);
	fBuffered = length;
}


void
PayloadDigest::Finish(uint8 digest[32])
{
	// Taken before padding, because the padding Updates also add to fLength.
	uint64 bits = fLength * 8;
	uint8 pad = 0x80;
	Update(&pad, 1);
	uint8 zero = 0;
	// Pads with zeros until 8 bytes remain in a block; if the 0x80 byte left 57 or more buffered,
	// the zeros finish that block and start another. For 3 input bytes: 0x80 at offset 3, zeros up
	// to 56, then the 8-byte length 24, which fills exactly one block.
	while (fBuffered != 56)
		Update(&zero, 1);
	uint8 lengthBytes[8];
	for (int i = 0; i < 8; i++)
		lengthBytes[i] = uint8(bits >> (56 - 8 * i));
	// These 8 bytes bring fBuffered to 64, so Update hashes the final block before the state is
	// read.
	Update(lengthBytes, 8);
	for (int i = 0; i < 8; i++) {
		digest[4 * i] = uint8(fState[i] >> 24);
		digest[4 * i + 1] = uint8(fState[i] >> 16);
		digest[4 * i + 2] = uint8(fState[i] >> 8);
		digest[4 * i + 3] = uint8(fState[i]);
	}
	_Reset();
}


/*static*/ status_t
PayloadDigest::OfFile(const char* path, uint8 digest[32])
{
	int fd = open(path, O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return status_from_errno(errno);
	PayloadDigest sum;
	static const size_t kBlockSize = 64 * 1024;
	uint8* block = new uint8[kBlockSize];
	ssize_t bytesRead;
	while ((bytesRead = read(fd, block, kBlockSize)) > 0)
		sum.Update(block, bytesRead);
	// read returning 0 ends the loop at end of file, while -1 is kept as the error; Finish is then
	// skipped and digest is left unwritten.
	status_t status = bytesRead < 0 ? status_from_errno(errno) : B_OK;
	delete[] block;
	close(fd);
	if (status == B_OK)
		sum.Finish(digest);
	return status;
}


void
PayloadDigest::_Blocks(const uint8* data, size_t count)
{
#ifdef PAYLOAD_DIGEST_SHA_EXTENSIONS
	if (kUseShaExtensions) {
		ShaExtensionBlocks(fState, data, count);
		return;
	}
#endif
	for (; count > 0; count--, data += 64)
		_Block(data);
}


void
PayloadDigest::_Block(const uint8* block)
{
	uint32 words[64];
	for (int i = 0; i < 16; i++) {
		// Message words are read big-endian.
		words[i] = (uint32(block[4 * i]) << 24) | (uint32(block[4 * i + 1]) << 16)
			| (uint32(block[4 * i + 2]) << 8) | uint32(block[4 * i + 3]);
	}
	for (int i = 16; i < 64; i++) {
		uint32 s0 = Rotate(words[i - 15], 7) ^ Rotate(words[i - 15], 18)
			^ (words[i - 15] >> 3);
		uint32 s1 = Rotate(words[i - 2], 17) ^ Rotate(words[i - 2], 19)
			^ (words[i - 2] >> 10);
		words[i] = words[i - 16] + s0 + words[i - 7] + s1;
	}
	uint32 a = fState[0], b = fState[1], c = fState[2], d = fState[3];
	uint32 e = fState[4], f = fState[5], g = fState[6], h = fState[7];
	for (int i = 0; i < 64; i++) {
		uint32 s1 = Rotate(e, 6) ^ Rotate(e, 11) ^ Rotate(e, 25);
		uint32 choose = (e & f) ^ (~e & g);
		uint32 t1 = h + s1 + choose + kRound[i] + words[i];
		uint32 s0 = Rotate(a, 2) ^ Rotate(a, 13) ^ Rotate(a, 22);
		uint32 majority = (a & b) ^ (a & c) ^ (b & c);
		uint32 t2 = s0 + majority;
		h = g;
		g = f;
		f = e;
		e = d + t1;
		d = c;
		c = b;
		b = a;
		a = t1 + t2;
	}
	fState[0] += a;
	fState[1] += b;
	fState[2] += c;
	fState[3] += d;
	fState[4] += e;
	fState[5] += f;
	fState[6] += g;
	fState[7] += h;
}


void
PayloadDigest::_Reset()
{
	static const uint32 kStart[8] = {
		0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
		0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19
	};
	memcpy(fState, kStart, sizeof(fState));
	fBuffered = 0;
	fLength = 0;
}
