// OpenDML files: "AVIX" parts, super-indexes and standard indexes, a real
// file over 1 GiB made with ffmpeg and a sparse one whose chunks lie beyond
// 4 GiB.

#include "AVITestSupport.h"

#include "support/ShellQuote.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <math.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

TEST(OpenDML, AFileOver1GiBListsEveryFrame)
{
	TempFolder folder;
	std::string path = folder / "big.avi";
	int status = -1;
	// Raw 720p frames of one colour: 400 frames, about 1.1 GB, quick to make
	run_command(std::string("ffmpeg -hide_banner -loglevel error -y -f lavfi"
		" -i color=c=blue:s=1280x720:r=25 -f lavfi"
		" -i sine=frequency=440:sample_rate=44100 -t 16 -c:v rawvideo"
		" -pix_fmt bgr24 -c:a pcm_s16le -ac 2 ")
		+ shell_quote(path.c_str()).String() + " 2>&1", &status);
	// ffmpeg must succeed and the result must exceed 1 GiB; 400 frames is 16 s at 25 frames/s.
	ASSERT_EQ(0, status);
	struct stat st;
	ASSERT_EQ(0, stat(path.c_str(), &st));
	ASSERT_GT(st.st_size, 1LL << 30);

	{
		// The block ends the direct extractor's use of the file before mediaprobe reads it.
		OpenedAVI avi(path);
		ASSERT_EQ(B_OK, avi.status);
		// The reader must have taken its chunk list from the "indx" super-index.
		EXPECT_STREQ("indx", avi.extractor.Reader()->IndexSource());
		ASSERT_EQ(2, avi.tracks);
		int64 frames = 0;
		avi.extractor.CountFrames(0, &frames);
		EXPECT_EQ(400, frames);
		// a chunk size that holds a whole raw frame
		EXPECT_GE(avi.chunkSize, 1280 * 720 * 3);
		int64 audioFrames = 0;
		avi.extractor.CountFrames(1, &audioFrames);
		// 16 s at 44,100 Hz is 705,600 audio frames.
		EXPECT_EQ(16 * 44100, audioFrames);
	}

	// every frame, where ffprobe finds it
	std::string probe = run_command(std::string(MEDIAPROBE) + " --chunks "
		+ shell_quote(path.c_str()).String(), &status);
	ASSERT_EQ(0, status);
	std::string reference = run_command(std::string("ffprobe -v error -select_streams v"
		" -show_entries packet=pts_time,size,pos -of csv ")
		+ shell_quote(path.c_str()).String());
	// Both lists are reduced to "start,size,position" text, so key flags (left out of this ffprobe
	// query) are not compared.
	std::vector<std::string> ours;
	std::istringstream probeLines(probe);
	std::string line;
	while (std::getline(probeLines, line)) {
		long long start, size, position;
		int track, key;
		if (sscanf(line.c_str(), "%d,%lld,%lld,%lld,%d", &track, &start,
				&size, &position, &key) == 5 && track == 0) {
			ours.push_back(std::to_string(start) + "," + std::to_string(size)
				+ "," + std::to_string(position));
		}
	}
	std::vector<std::string> theirs;
	std::istringstream referenceLines(reference);
	while (std::getline(referenceLines, line)) {
		double pts;
		long long size, position;
		if (sscanf(line.c_str(), "packet,%lf,%lld,%lld", &pts, &size,
				&position) == 3) {
			theirs.push_back(std::to_string(llround(pts * 1000000)) + ","
				+ std::to_string(size) + "," + std::to_string(position));
		}
	}
	EXPECT_EQ(400u, ours.size());
	EXPECT_EQ(theirs, ours);
	// The file of over a gigabyte is removed as soon as it has been checked.
	unlink(path.c_str());
}


TEST(OpenDML, StandardIndexesReachBeyond4GiB)
{
	// A sparse file: headers with a super-index, a first part, an "AVIX"
	// part whose standard index has a base offset beyond 4 GiB.
	TempFolder folder;
	std::string path = folder / "far.avi";
	// 5 << 30 is 5,368,709,120 bytes.
	const uint64 kFar = (5ULL << 30);	// 5 GiB

	RiffWriter w;
	w.BeginList("RIFF", "AVI ");
	w.BeginList("LIST", "hdrl");
	w.Chunk("avih", RiffWriter::MainHeader(40000, 0x10, 1));
	w.BeginList("LIST", "strl");
	w.Chunk("strh", RiffWriter::StreamHeader("vids", "MJPG", 1, 25, 0));
	w.Chunk("strf", RiffWriter::BitmapHeader(16, 16, "MJPG"));
	// The position of indx is kept so its entries can be filled in once the layout is known.
	size_t indxAt = w.Position();
	// A 24-byte header (16-bit 4, two zero bytes, count 2, id "00dc", 12 zero bytes) then 32 zero
	// bytes for two 16-byte entries.
	std::string super = RiffWriter::U16(4) + std::string("\0\0", 2)
		+ RiffWriter::U32(2) + "00dc" + std::string(12, '\0')
		+ std::string(32, '\0');
	w.Chunk("indx", super);
	w.EndList();
	w.EndList();
	w.BeginList("LIST", "movi");
	// The first frame's data begins 8 bytes past its chunk header.
	size_t first = w.Position() + 8;
	w.Chunk("00dc", std::string(16, 'a'));
	size_t ix1 = w.Position();
	// A 64-bit base of 0 and one entry with offset first and size 16, so the chunk lies at first
	// itself.
	std::string standard = RiffWriter::U16(2) + std::string("\0\x01", 2)
		+ RiffWriter::U32(1) + "00dc" + RiffWriter::U64(0)
		+ RiffWriter::U32(0) + RiffWriter::U32((uint32)first)
		+ RiffWriter::U32(16);
	w.Chunk("ix00", standard);
	w.EndList();
	w.EndList();
	std::string head = w.Bytes();
	// the super-index entries: the two standard indexes
	size_t entries = indxAt + 8 + 24;
	put_u32(head, entries, (uint32)ix1);
	put_u32(head, entries + 8, 8 + (uint32)standard.size());
	std::string farIndex = RiffWriter::U64(kFar + 4096);
	head.replace(entries + 16, 8, farIndex);
	put_u32(head, entries + 24, 8 + (uint32)standard.size());

	// the AVIX part at 5 GiB: one frame, then its index with a 64-bit base
	RiffWriter x;
	x.BeginList("RIFF", "AVIX");
	x.BeginList("LIST", "movi");
	x.Chunk("00dc", std::string(16, 'b'));
	// Padding the AVIX part to 4,096 bytes places its ix00 at kFar + 4096, where the second entry
	// points.
	x.Raw(std::string(4096 - x.Position(), '\0'));
	x.EndList();
	x.EndList();
	std::string tail = x.Bytes();
	// The RIFF size covers the part without its 8-byte header plus the appended ix00 chunk.
	// farStandard has the same 32-byte length as standard.
	put_u32(tail, 4, (uint32)(tail.size() - 8 + 8 + standard.size()));
	// Base kFar plus offset 32 lands past the 12-byte RIFF, 12-byte LIST and 8-byte chunk headers.
	// In 0x80000010 the low bits give size 16, and the test expects the top bit to clear the
	// key-frame flag.
	std::string farStandard = RiffWriter::U16(2) + std::string("\0\x01", 2)
		+ RiffWriter::U32(1) + "00dc" + RiffWriter::U64(kFar)
		+ RiffWriter::U32(0) + RiffWriter::U32(32)
		+ RiffWriter::U32(0x80000010);
	tail += "ix00" + RiffWriter::U32((uint32)farStandard.size()) + farStandard;

	int fd = open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
	ASSERT_GE(fd, 0);
	// Writing the tail at kFar leaves a hole after the head, so on file systems with holes the 5
	// GiB file takes little space.
	ASSERT_EQ((ssize_t)head.size(), pwrite(fd, head.data(), head.size(), 0));
	ASSERT_EQ((ssize_t)tail.size(), pwrite(fd, tail.data(), tail.size(),
		kFar));
	close(fd);

	FileSource source(path);
	TRIFFReader reader(&source);
	ASSERT_TRUE(reader.InitCheck());
	EXPECT_STREQ("indx", reader.IndexSource());
	const std::vector<AVIIndex>& chunks = reader.VideoStream()->Chunks();
	ASSERT_EQ(2u, chunks.size());
	EXPECT_EQ(first, chunks[0].offset);
	EXPECT_EQ(kFar + 32, chunks[1].offset);
	EXPECT_EQ(16u, chunks[1].length);
	// The first entry's size of 16 has no top bit, so that frame is a key frame.
	EXPECT_EQ(kAVIKeyFrame, chunks[0].flags);
	EXPECT_EQ(0u, chunks[1].flags);
}
