// mediaprobe, through the media kit and the add-on, against ffprobe's packet
// list (video) and the file's own index (audio).

#include "AVIFixtures.h"

#include "support/ShellQuote.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <math.h>
#include <sstream>
#include <stdlib.h>

namespace {

// One chunk line: track, start in microseconds, size, file position and key flag. operator== and
// operator<< let gtest compare and print vectors of these.
struct Line {
	int		track;
	int64_t	start;
	int64_t	size;
	int64_t	position;
	int		key;

	bool operator==(const Line& other) const
	{
		return track == other.track && start == other.start
			&& size == other.size && position == other.position
			&& key == other.key;
	}
};


std::ostream&
operator<<(std::ostream& out, const Line& line)
{
	return out << line.track << "," << line.start << "," << line.size << ","
		<< line.position << "," << line.key;
}


// Runs mediaprobe --chunks and passes its exit status back through *status. Only lines that parse
// as all five comma-separated fields are kept; any other output is dropped.
std::vector<Line>
probe_chunks(const std::string& path, int* status)
{
	std::string output = run_command(std::string(MEDIAPROBE) + " --chunks "
		+ shell_quote(path.c_str()).String(), status);
	std::vector<Line> lines;
	std::istringstream in(output);
	std::string text;
	while (std::getline(in, text)) {
		Line line;
		long long start, size, position;
		// The values are scanned into long long so they match %lld, then stored as int64_t.
		if (sscanf(text.c_str(), "%d,%lld,%lld,%lld,%d", &line.track, &start,
				&size, &position, &line.key) == 5) {
			line.start = start;
			line.size = size;
			line.position = position;
			lines.push_back(line);
		}
	}
	return lines;
}


// ffprobe's video packets as track 0 lines; empty packets are not chunks.
std::vector<Line>
ffprobe_video(const std::string& path)
{
	// With -of csv each packet line reads "packet,pts_time,size,pos,flags".
	std::string output = run_command(std::string("ffprobe -v error -select_streams v"
		" -show_entries packet=pts_time,size,pos,flags -of csv ")
		+ shell_quote(path.c_str()).String());
	std::vector<Line> lines;
	std::istringstream in(output);
	std::string text;
	while (std::getline(in, text)) {
		double pts;
		long long size, position;
		// %15s keeps flags within its 16-byte buffer. A line with a field missing, or a packet of
		// size 0, is skipped.
		char flags[16] = "";
		if (sscanf(text.c_str(), "packet,%lf,%lld,%lld,%15s", &pts, &size,
				&position, flags) != 4 || size == 0) {
			continue;
		}
		// The pts in seconds is rounded to whole microseconds to match mediaprobe's start times. A
		// packet is a key frame when its flags begin with 'K'.
		lines.push_back({ 0, (int64_t)llround(pts * 1000000), size, position,
			flags[0] == 'K' });
	}
	return lines;
}


// The audio chunks idx1 lists for stream `stream`, cut into the 64 KiB
// pieces the reader hands out, as (position, size).
std::vector<std::pair<int64_t, int64_t>>
indexed_audio(const std::string& path, int stream)
{
	std::string bytes = read_file_bytes(path);
	// A negative result from find_chunk shows up as movi < 8 or idx1 < 0 below. Entry offsets
	// count from movi.
	long movi = find_chunk(bytes, "movi") + 8;
	long idx1 = find_chunk(bytes, "idx1");
	std::vector<std::pair<int64_t, int64_t>> chunks;
	if (movi < 8 || idx1 < 0)
		return chunks;
	char id[12];
	// The stream number as two digits, so 1 gives "01". Each entry's id must start with it and
	// continue with "wb".
	snprintf(id, sizeof(id), "%02d", stream);
	// The idx1 size sits 4 bytes past the chunk's start, and its 16-byte entries begin 8 bytes in.
	// An incomplete last entry is not read.
	uint32_t size = get_u32(bytes, idx1 + 4);
	for (uint32_t at = 0; at + 16 <= size; at += 16) {
		size_t entry = idx1 + 8 + at;
		if (bytes.compare(entry, 2, id) != 0
			|| bytes.compare(entry + 2, 2, "wb") != 0) {
			continue;
		}
		// Offset at entry + 8 and length at entry + 12. The extra 8 skips the chunk's own id and
		// size to reach its data.
		int64_t position = movi + get_u32(bytes, entry + 8) + 8;
		int64_t length = get_u32(bytes, entry + 12);
		// A 150,000-byte chunk gives pieces of 65,536, 65,536 and 18,928. Because this is a
		// do-while, a chunk of length 0 still yields one piece of size 0.
		do {
			int64_t piece = length > 65536 ? 65536 : length;
			chunks.push_back({ position, piece });
			position += piece;
			length -= piece;
		} while (length > 0);
	}
	return chunks;
}

} // namespace


TEST(MediaProbe, ChunksAgreeWithFfprobeAndTheIndex)
{
	struct Case {
		const char*	fixture;
		bool		video;
		int			audioStream;	// idx1 stream number, -1 for none
		int			audioTrack;
	};
	// Video cases compare track 0 with ffprobe. Audio cases compare audioTrack with the idx1
	// entries of audioStream, and -1 skips the audio check.
	const Case cases[] = {
		{ "mjpeg_pcm", true, 1, 1 },
		{ "mpeg4_mp3", true, 1, 1 },
		{ "raw_topdown", true, -1, -1 },
		{ "raw_bottomup", true, -1, -1 },
		{ "audio_only", false, 0, 0 },
		{ "two_audio", false, 1, 1 },
		{ "three_streams", true, 2, 2 },
		{ "six_channels", true, 1, 1 },
		{ "pcm24", true, -1, -1 },
		{ "adpcm_ms", false, 0, 0 },
		{ "adpcm_ima", false, 0, 0 },
		{ "chunks_65536", false, 0, 0 },
		{ "chunks_150000", false, 0, 0 },
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.fixture);
		std::string path = avi_fixture(test.fixture);
		ASSERT_FALSE(path.empty());
		int status = -1;
		std::vector<Line> lines = probe_chunks(path, &status);
		ASSERT_EQ(0, status);

		std::vector<Line> video;
		std::vector<std::pair<int64_t, int64_t>> audio;
		// Audio start times must never go backwards. Starting at -1 lets the first line pass.
		int64_t lastStart = -1;
		for (const Line& line : lines) {
			if (test.video && line.track == 0)
				video.push_back(line);
			if (line.track == test.audioTrack) {
				audio.push_back({ line.position, line.size });
				EXPECT_GE(line.start, lastStart);
				lastStart = line.start;
			}
		}
		if (test.video) {
			std::vector<Line> expected = ffprobe_video(path);
			ASSERT_FALSE(expected.empty());
			// The whole list must match in order, key flags included.
			EXPECT_EQ(expected, video);
		}
		if (test.audioStream >= 0) {
			std::vector<std::pair<int64_t, int64_t>> expected
				= indexed_audio(path, test.audioStream);
			ASSERT_FALSE(expected.empty());
			EXPECT_EQ(expected, audio);
		}
	}
}


TEST(MediaProbe, DescribesTheFileAndItsTracks)
{
	int status = -1;
	std::string output = run_command(std::string(MEDIAPROBE) + " "
		+ shell_quote(avi_fixture("mjpeg_pcm").c_str()).String(), &status);
	EXPECT_EQ(0, status);
	// The description of mjpeg_pcm must match character for character.
	EXPECT_EQ("file: AVI Movie File (video/x-msvideo)\n"
		"track 0: video, Motion JPEG, 64x48, 10.000 frames/s, 10 frames,"
		" 1000000 us\n"
		"track 1: audio, 16-bit PCM, 8000 Hz, 1 channel, 8000 frames,"
		" 1000000 us\n", output);

	output = run_command(std::string(MEDIAPROBE) + " "
		+ shell_quote(avi_fixture("copyright").c_str()).String(), &status);
	EXPECT_NE(std::string::npos, output.find("copyright: (c) Orvane fixtures\n"));
}


TEST(MediaProbe, FailsClearlyOnWhatItCannotRead)
{
	TempFolder folder;
	int status = 0;
	std::string missing = folder / "missing.avi";
	std::string output = run_command(std::string(MEDIAPROBE) + " "
		+ shell_quote(missing.c_str()).String() + " 2>&1", &status);
	EXPECT_EQ(1, status);
	EXPECT_NE(std::string::npos, output.find("mediaprobe: "));

	std::string text = folder / "text.avi";
	write_file_bytes(text, "not a movie at all\n");
	output = run_command(std::string(MEDIAPROBE) + " "
		+ shell_quote(text.c_str()).String() + " 2>&1", &status);
	EXPECT_EQ(1, status);
	EXPECT_NE(std::string::npos,
		output.find("not a media file this system reads"));

	// Without a file argument the exit status is 2, the usage error.
	run_command(std::string(MEDIAPROBE) + " 2>/dev/null", &status);
	EXPECT_EQ(2, status);
}
