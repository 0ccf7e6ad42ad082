// Hostile files from a small writer: the parse ends cleanly, reads nothing
// outside the file and allocates no more than the file's bytes justify.

#include "AVITestSupport.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Written into the avih flags word of every file built here; the idx1 entries below also use 0x10,
// but as their own per-entry flag in a separate field.
const uint32 kHasIndex = 0x10;

// A valid little file: one MJPEG-like video stream (stream 00) and one PCM
// stream (01), `frames` chunks each, with an idx1 relative to 'movi'.
std::string
small_avi(int frames = 4, uint16 channels = 1)
{
	// With the defaults the video runs at 40,000 µs per frame, which is 25 per second. Each mono
	// audio chunk holds 640 bytes, which at 16,000 bytes per second is also 40 ms, so the two
	// streams stay in step. `channels` scales the audio block size, rate and chunk length
	// together.
	RiffWriter w;
	w.BeginList("RIFF", "AVI ");
	w.BeginList("LIST", "hdrl");
	w.Chunk("avih", RiffWriter::MainHeader(40000, kHasIndex, 2));
	w.BeginList("LIST", "strl");
	w.Chunk("strh", RiffWriter::StreamHeader("vids", "MJPG", 1, 25, 0));
	w.Chunk("strf", RiffWriter::BitmapHeader(16, 16, "MJPG"));
	w.EndList();
	w.BeginList("LIST", "strl");
	// A rate of 16,000 × channels over a scale of 2 × channels gives 8,000 blocks per second, each
	// block being one 16-bit sample per channel.
	w.Chunk("strh", RiffWriter::StreamHeader("auds", "\0\0\0\0", 2 * channels,
		16000 * channels, 2 * channels));
	w.Chunk("strf", RiffWriter::WaveFormat(1, channels, 8000,
		16000 * channels, 2 * channels, 16));
	w.EndList();
	w.EndList();
	// idx1 offsets count from the 'movi' type code, 8 bytes past the LIST header about to be
	// written, so the first chunk's entry holds 4, the length of that code.
	size_t movi = w.Position() + 8;
	w.BeginList("LIST", "movi");
	std::string index;
	for (int i = 0; i < frames; i++) {
		// Each entry records the chunk's header position before the chunk is written. Video
		// entries alternate the 0x10 flag, so frames 0 and 2 of 4 carry it, while every audio
		// entry has it.
		index += RiffWriter::IndexEntry("00dc", i % 2 == 0 ? 0x10 : 0,
			(uint32)(w.Position() - movi), 10);
		w.Chunk("00dc", std::string(10, 'v'));
		index += RiffWriter::IndexEntry("01wb", 0x10,
			(uint32)(w.Position() - movi), 640 * channels);
		w.Chunk("01wb", std::string(640 * channels, 'a'));
	}
	w.EndList();
	// idx1 follows the closed movi list, so the tree walk in find_chunk finds it as a sibling
	// inside the RIFF list.
	w.Chunk("idx1", index);
	w.EndList();
	return w.Bytes();
}


// The result of one Sniff: its status, the track count it reported and the index entries summed
// over those tracks.
struct Outcome {
	status_t	status;
	int32		tracks;
	size_t		chunks;
};


// Runs the extractor over bytes held in memory and checks that every chunk the streams list ends
// within those bytes; this is how the tests assert that nothing outside the file is read.
Outcome
open_bytes(const std::string& bytes)
{
	// The memory source points into `bytes` and is used only inside this call.
	BMemoryIO source(bytes.data(), bytes.size());
	AVIExtractor extractor;
	extractor.SetSource(&source);
	Outcome outcome = { B_ERROR, 0, 0 };
	int32 chunkSize = 0;
	outcome.status = extractor.Sniff(&outcome.tracks, &chunkSize);
	for (int32 track = 0; track < outcome.tracks; track++) {
		const AVIStream* stream = extractor.StreamOf(track);
		outcome.chunks += stream->Chunks().size();
		for (const AVIIndex& entry : stream->Chunks())
			EXPECT_LE(entry.offset + entry.length, bytes.size());
	}
	return outcome;
}


// Returns the file position of a chunk or list header found by the tree walk; a missing code
// records a test failure that names it.
size_t
offset_of(const std::string& bytes, const char* code)
{
	long at = find_chunk(bytes, code);
	EXPECT_GE(at, 0) << code;
	return (size_t)at;
}

} // namespace


TEST(AVIHostile, TheWriterMakesAFileTheReaderAccepts)
{
	// Eight chunks: four video frames plus four audio chunks.
	Outcome outcome = open_bytes(small_avi());
	EXPECT_EQ(B_OK, outcome.status);
	EXPECT_EQ(2, outcome.tracks);
	EXPECT_EQ(8u, outcome.chunks);
	// more than two channels are read
	EXPECT_EQ(B_OK, open_bytes(small_avi(4, 6)).status);
}


TEST(AVIHostile, DamagedStructuresEndCleanly)
{
	// Each case damages a fresh small_avi copy; `accepted` says whether Sniff must still succeed.
	struct Case {
		const char*	name;
		void		(*damage)(std::string& bytes);
		bool		accepted;
	};
	// Fixed positions in small_avi: offset 4 holds the RIFF size, 8 the form type, 12 the hdrl
	// LIST header and 16 its size.
	const Case cases[] = {
		{ "empty", [](std::string& b) { b.clear(); }, false },
		{ "not RIFF", [](std::string& b) { b.replace(0, 4, "RIFX"); }, false },
		{ "not AVI", [](std::string& b) { b.replace(8, 4, "WAVE"); }, false },
		{ "RIFF size beyond the file",
			[](std::string& b) { put_u32(b, 4, 0xfffffff0); }, true },
		{ "hdrl larger than its parent",
			[](std::string& b) { put_u32(b, 16, 0x7ffffff0); }, false },
		{ "LIST smaller than its type",
			[](std::string& b) { put_u32(b, 16, 2); }, false },
		{ "avih smaller than its fixed part",
			[](std::string& b) { put_u32(b, offset_of(b, "avih") + 4, 8); },
			false },
		{ "strh smaller than its fixed part",
			[](std::string& b) { put_u32(b, offset_of(b, "strh") + 4, 20); },
			false },
		{ "strf of 4 bytes for video",
			[](std::string& b) {
				// The video strf keeps only 4 bytes. The other 36 bytes of its old 40-byte header
				// become a JUNK chunk of 8 header bytes plus 0x1c (28) data bytes, and 4 + 8 + 28
				// = 40, so the walk lands on the next chunk exactly as before.
				size_t at = offset_of(b, "strf");
				put_u32(b, at + 4, 4);
				b.replace(at + 12, 36, 36, '\0');
				b.replace(at + 12, 8, "JUNK\x1c\0\0\0", 8);
			}, true },
		{ "idx1 size beyond the file",
			[](std::string& b) { put_u32(b, offset_of(b, "idx1") + 4,
				0xfffffff0); }, true },
		// an index that names nothing readable gives way to the chunks
		{ "idx1 offsets beyond the file",
			[](std::string& b) {
				// idx1 entries are 16 bytes each: the id at 0, flags at 4, offset at 8 and length
				// at 12. small_avi writes eight of them.
				size_t at = offset_of(b, "idx1") + 8;
				for (int i = 0; i < 8; i++)
					put_u32(b, at + 16 * i + 8, 0xffffff00);
			}, true },
		{ "idx1 lengths beyond the file",
			[](std::string& b) {
				// The same eight entries, this time with the length word at +12 made huge.
				size_t at = offset_of(b, "idx1") + 8;
				for (int i = 0; i < 8; i++)
					put_u32(b, at + 16 * i + 12, 0xfffffff0);
			}, true },
		{ "no idx1 and movi size beyond the file",
			[](std::string& b) {
				// Renaming idx1 keeps its size, so the chunk is skipped as unknown and the chunks
				// must come from the oversized movi list.
				b.replace(offset_of(b, "idx1"), 4, "JUNK");
				put_u32(b, offset_of(b, "movi") + 4, 0x7ffffff0);
			}, true },
		{ "cut in the middle of movi",
			[](std::string& b) { b.resize(offset_of(b, "movi") + 200); },
			true },
		{ "cut in the middle of the headers",
			[](std::string& b) { b.resize(offset_of(b, "strf") + 20); },
			false },
		{ "zero channels",
			[](std::string& b) {
				// find searches the raw bytes from just past the first strf, which gives the audio
				// stream's strf. Its data starts 8 bytes in, and the channel count is the second
				// 16-bit word.
				size_t strf = b.find("strf", offset_of(b, "strf") + 4);
				put_u16(b, strf + 8 + 2, 0);
			}, true },
		{ "zero sample rate and scales",
			[](std::string& b) {
				size_t strf = b.find("strf", offset_of(b, "strf") + 4);
				// The audio format's sample rate (+4) and average bytes per second (+8) are
				// zeroed.
				put_u32(b, strf + 8 + 4, 0);
				put_u32(b, strf + 8 + 8, 0);
				// offset_of finds the first strh, which belongs to the video stream. Its scale and
				// rate sit 20 and 24 bytes into its data, and avih's first word, the microseconds
				// per frame, is zeroed too.
				size_t strh = offset_of(b, "strh");
				put_u32(b, strh + 8 + 20, 0);
				put_u32(b, strh + 8 + 24, 0);
				put_u32(b, offset_of(b, "avih") + 8, 0);
			}, true },
		{ "stream numbers beyond the streams",
			[](std::string& b) {
				// Every index id gets the stream number 57, though the file has only streams 00
				// and 01.
				size_t at = offset_of(b, "idx1") + 8;
				for (int i = 0; i < 8; i++)
					b.replace(at + 16 * i, 2, "57");
			}, true },
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		std::string bytes = small_avi();
		test.damage(bytes);
		Outcome outcome = open_bytes(bytes);
		EXPECT_EQ(test.accepted, outcome.status == B_OK);
		// A refusal must use B_BAD_VALUE specifically, not just any error.
		if (outcome.status != B_OK) {
			EXPECT_EQ(B_BAD_VALUE, outcome.status);
		}
	}
}


TEST(AVIHostile, NestingAndCountsAreBounded)
{
	// A tower of lists deeper than any real file
	RiffWriter deep;
	// Ten thousand nested LIST headers of 12 bytes each, with sizes filled in as the lists close;
	// the reader must refuse the file rather than follow them all.
	deep.BeginList("RIFF", "AVI ");
	for (int i = 0; i < 10000; i++)
		deep.BeginList("LIST", "deep");
	for (int i = 0; i < 10000; i++)
		deep.EndList();
	deep.EndList();
	EXPECT_EQ(B_BAD_VALUE, open_bytes(deep.Bytes()).status);

	// Stream headers without end
	RiffWriter many;
	// Five thousand stream lists inside hdrl; the file as a whole must be refused rather than read
	// as tracks.
	many.BeginList("RIFF", "AVI ");
	many.BeginList("LIST", "hdrl");
	for (int i = 0; i < 5000; i++) {
		many.BeginList("LIST", "strl");
		many.Chunk("strh", RiffWriter::StreamHeader("vids", "MJPG", 1, 25, 0));
		many.Chunk("strf", RiffWriter::BitmapHeader(16, 16, "MJPG"));
		many.EndList();
	}
	many.EndList();
	many.EndList();
	EXPECT_EQ(B_BAD_VALUE, open_bytes(many.Bytes()).status);

	// A super-index that claims millions of entries it does not have, and a
	// standard index that points far beyond the file
	std::string bytes = small_avi();
	// This strf is the video stream's, and its data is the 40-byte bitmap header.
	size_t strf = offset_of(bytes, "strf");
	// An OpenDML super-index holding 4 longs per entry, two zero type bytes, 0x7fffffff entries in
	// use, chunk id 00dc and 12 reserved bytes. Then comes the one entry actually present: offset
	// 1 TiB, size 4096, duration 1. That is 40 bytes in all.
	std::string indx = RiffWriter::U16(4) + std::string("\0\0", 2)
		+ RiffWriter::U32(0x7fffffff) + "00dc" + std::string(12, '\0')
		+ RiffWriter::U64(0x10000000000ULL) + RiffWriter::U32(4096)
		+ RiffWriter::U32(1);
	// With its header the chunk is 48 bytes, inserted right after the video strf inside the same
	// strl list.
	std::string chunk = "indx" + RiffWriter::U32((uint32)indx.size()) + indx;
	size_t insertAt = strf + 8 + 40;
	bytes.insert(insertAt, chunk);
	// The RIFF, hdrl and strl sizes each grow by those 48 bytes so the tree stays consistent;
	// hdrl's size word sits at offset 16.
	put_u32(bytes, 4, get_u32(bytes, 4) + (uint32)chunk.size());
	put_u32(bytes, 12 + 4, get_u32(bytes, 16) + (uint32)chunk.size());
	// rfind from the strf position finds the nearest LIST before it, which is the video strl.
	size_t strl = bytes.rfind("LIST", strf);
	put_u32(bytes, strl + 4, get_u32(bytes, strl + 4) + (uint32)chunk.size());
	// idx1 is relative to 'movi', which moved with the insertion
	Outcome outcome = open_bytes(bytes);
	EXPECT_EQ(B_OK, outcome.status);
	// The chunk count stays at small_avi's eight.
	EXPECT_EQ(8u, outcome.chunks);
}


TEST(AVIHostile, AudioFormatsOfEverySize)
{
	// 14 bytes: 8 bits per sample, no extra bytes
	std::string bytes = small_avi();
	// The second strf is the audio format. Its size is cut to 14, and the two bytes that held bits
	// per sample are zeroed so the old value 16 cannot be picked up from past the chunk; the test
	// expects 8 bits and no extra bytes.
	size_t strf = bytes.find("strf", offset_of(bytes, "strf") + 4);
	put_u32(bytes, strf + 4, 14);
	bytes.replace(strf + 8 + 14, 2, "\0\0", 2);
	{
		BMemoryIO source(bytes.data(), bytes.size());
		AVIExtractor extractor;
		extractor.SetSource(&source);
		int32 tracks = 0;
		int32 chunkSize = 0;
		ASSERT_EQ(B_OK, extractor.Sniff(&tracks, &chunkSize));
		const AVIStream* audio = extractor.Reader()->AudioStream();
		ASSERT_NE(nullptr, audio);
		EXPECT_EQ(8, audio->AudioHeader()->bits_per_sample);
		EXPECT_EQ(0, audio->AudioHeader()->extra_size);
		// FormatSize stays at 60 bytes although the chunk gives only 14.
		EXPECT_EQ(60, audio->FormatSize());
	}

	// MS ADPCM with an extra size beyond the chunk and 40 coefficients
	// claimed: limited to what the chunk holds
	std::string extra = RiffWriter::U16(500) + RiffWriter::U16(40);
	// The extra bytes so far hold 500 samples per block and a claim of 40 coefficients. Three
	// coefficient pairs follow (coef1 of 0, 256 and 512, each with 0xff00), for 16 extra bytes in
	// total.
	for (int i = 0; i < 3; i++)
		extra += RiffWriter::U16(256 * i) + RiffWriter::U16(0xff00);
	std::string wave = RiffWriter::WaveFormat(2, 1, 8000, 4055, 256, 4, extra);
	// Offset 16 of the format is the extra-size word that WaveFormat wrote; 0xfff0 claims far more
	// than the 16 bytes present.
	put_u16(wave, 16, 0xfff0);
	RiffWriter w;
	w.BeginList("RIFF", "AVI ");
	w.BeginList("LIST", "hdrl");
	// Zero microseconds per frame and a single stream; its header gives 256-byte blocks at a rate
	// of 4,055 over a scale of 256.
	w.Chunk("avih", RiffWriter::MainHeader(0, kHasIndex, 1));
	w.BeginList("LIST", "strl");
	w.Chunk("strh", RiffWriter::StreamHeader("auds", "\0\0\0\0", 256, 4055,
		256));
	w.Chunk("strf", wave);
	w.EndList();
	w.EndList();
	size_t movi = w.Position() + 8;
	w.BeginList("LIST", "movi");
	std::string index = RiffWriter::IndexEntry("00wb", 0x10,
		(uint32)(w.Position() - movi), 256);
	w.Chunk("00wb", std::string(256, 'a'));
	w.EndList();
	w.Chunk("idx1", index);
	w.EndList();
	BMemoryIO source(w.Bytes().data(), w.Bytes().size());
	AVIExtractor extractor;
	extractor.SetSource(&source);
	int32 tracks = 0;
	int32 chunkSize = 0;
	ASSERT_EQ(B_OK, extractor.Sniff(&tracks, &chunkSize));
	EXPECT_EQ(65536, chunkSize);
	const AVIAUDSHeader* header = extractor.StreamOf(0)->AudioHeader();
	// extra_size is cut to the 16 bytes the chunk holds. num_coefficients keeps the claimed 40,
	// but only three pairs were read: coefficients[2].coef1 is 2 × 256 and coefficients[3] stays
	// zero.
	EXPECT_EQ(16u, header->extra_size);
	EXPECT_EQ(500, header->samples_per_block);
	EXPECT_EQ(40, header->num_coefficients);
	EXPECT_EQ(512, header->coefficients[2].coef1);
	EXPECT_EQ(0, header->coefficients[3].coef1);
	bigtime_t duration = 0;
	extractor.GetDuration(0, &duration);
	// One 256-byte block at a scale of 256 and a rate of 4,055 lasts 256/4,055 s, which is 63,131
	// µs after integer division.
	EXPECT_EQ(256LL * 1000000 / 4055, duration);
}


TEST(AVIHostile, OffsetsOfFilesOver4GiBContinueInTheNextRange)
{
	// A sparse file: the headers, then chunks whose idx1 offsets wrap
	// past 4 GiB. Only the few written blocks take space on disk.
	TempFolder folder;
	std::string path = folder / "wrap.avi";
	// 4 GiB plus 4 KiB. As a 32-bit idx1 offset this wraps to 4096, and kFar + 64 wraps to 4160,
	// both below the first entry's 0xC0000000.
	const uint64 kFar = (1ULL << 32) + 4096;
	RiffWriter w;
	w.BeginList("RIFF", "AVI ");
	w.BeginList("LIST", "hdrl");
	w.Chunk("avih", RiffWriter::MainHeader(40000, kHasIndex, 1));
	w.BeginList("LIST", "strl");
	w.Chunk("strh", RiffWriter::StreamHeader("vids", "MJPG", 1, 25, 0));
	w.Chunk("strf", RiffWriter::BitmapHeader(16, 16, "MJPG"));
	w.EndList();
	w.EndList();
	// The movi LIST size is written by hand as 0xfffffff0, so the list covers almost all of the
	// first 4 GiB although almost none of it is written.
	w.RawHeader("LIST", 0xfffffff0);
	w.Raw("movi");
	std::string header = w.Bytes();
	// absolute offsets: one near 3 GiB, then two beyond 4 GiB
	std::string index = RiffWriter::IndexEntry("00dc", 0x10, 0xC0000000, 16)
		+ RiffWriter::IndexEntry("00dc", 0x10, (uint32)kFar, 16)
		+ RiffWriter::IndexEntry("00dc", 0x10, (uint32)kFar + 64, 16);
	std::string idx1 = "idx1" + RiffWriter::U32((uint32)index.size()) + index;

	int fd = open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
	ASSERT_GE(fd, 0);
	ASSERT_EQ((ssize_t)header.size(), pwrite(fd, header.data(),
		header.size(), 0));
	std::string frame = "00dc" + RiffWriter::U32(16) + std::string(16, 'v');
	ASSERT_EQ(24, pwrite(fd, frame.data(), 24, 0xC0000000));
	ASSERT_EQ(24, pwrite(fd, frame.data(), 24, kFar));
	ASSERT_EQ(24, pwrite(fd, frame.data(), 24, kFar + 64));
	// The LIST size counts from the 'movi' code, which is the last 4 bytes of `header`, so the
	// list ends at header.size() - 4 + 0xfffffff0.
	off_t end = (off_t)header.size() - 4 + 0xfffffff0;
	// the movi list ends where the file's first 4 GiB end; idx1 follows
	ASSERT_EQ((ssize_t)idx1.size(), pwrite(fd, idx1.data(), idx1.size(),
		end));
	// fix the RIFF size to cover everything it can
	std::string riffSize = RiffWriter::U32(0xffffffff);
	pwrite(fd, riffSize.data(), 4, 4);
	close(fd);

	// The reader runs directly over the file, without the extractor.
	FileSource source(path);
	TRIFFReader reader(&source);
	ASSERT_TRUE(reader.InitCheck());
	EXPECT_STREQ("idx1", reader.IndexSource());
	const std::vector<AVIIndex>& chunks = reader.VideoStream()->Chunks();
	ASSERT_EQ(3u, chunks.size());
	// The expected offsets point at chunk data, 8 bytes past each header written above, with the
	// two wrapped entries lifted into the range past 4 GiB.
	EXPECT_EQ(0xC0000000ULL + 8, chunks[0].offset);
	EXPECT_EQ(kFar + 8, chunks[1].offset);
	EXPECT_EQ(kFar + 64 + 8, chunks[2].offset);
}
