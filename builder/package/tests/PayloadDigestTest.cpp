// The payload digest against the published SHA-256 test vectors, fed in
// pieces of every awkward size.

#include "PayloadDigest.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <string>

namespace {

std::string
Hex(const uint8* digest)
{
	// Each of the 32 digest bytes becomes two lowercase hex digits, so the text is 64 characters
	// long; pair holds the two digits and the terminating NUL.
	std::string text;
	char pair[3];
	for (int i = 0; i < 32; i++) {
		snprintf(pair, sizeof(pair), "%02x", digest[i]);
		text += pair;
	}
	return text;
}


std::string
DigestInPieces(const std::string& data, size_t piece)
{
	PayloadDigest digest;
	// The last piece takes what is left: 1000 bytes in pieces of 63 are fifteen full pieces and
	// one of 55. Empty data makes no Update call at all, so Finish alone must give the empty-input
	// digest.
	for (size_t i = 0; i < data.size(); i += piece)
		digest.Update(data.data() + i, std::min(piece, data.size() - i));
	uint8 sum[32];
	digest.Finish(sum);
	return Hex(sum);
}

} // namespace


TEST(PayloadDigest, MatchesTheStandardVectors)
{
	struct {
		std::string data;
		const char* expected;
	} cases[] = {
		{ "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855" },
		{ "abc",
			"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
		{ "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
			"248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1" },
		{ std::string(1000000, 'a'),
			"cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0" },
	};
	for (const auto& test : cases) {
		// The sizes 63, 64 and 65 fall just below, on and just above the 64-byte SHA-256 block. 1
		// << 20 is larger than every input, so it feeds each case in a single Update.
		for (size_t piece : { size_t(1), size_t(63), size_t(64), size_t(65),
				size_t(1000), size_t(1) << 20 }) {
			if (piece == 1 && test.data.size() > 100000)
				continue;
			EXPECT_EQ(test.expected, DigestInPieces(test.data, piece))
				<< test.data.size() << " bytes in pieces of " << piece;
		}
	}
}
