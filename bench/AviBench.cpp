/*
 * Reading a two-hour AVI (25 frames and 25 audio chunks a second, about
 * 360,000 index entries) through the media kit and the AVI add-on, beside
 * libavformat on the same file:
 *   - opening and indexing, with reading the index bytes alone as the floor
 *   - 1,000 seeded seeks by time on the video track
 *   - reading every chunk (BMediaTrack::ReadChunk, av_read_frame)
 */
#include <media/MediaFile.h>
#include <media/MediaTrack.h>
#include <storage/Entry.h>

#include <benchmark/benchmark.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <fcntl.h>
#include <random>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Two hours in microseconds (7,200 s × 1,000,000 = 7.2e9), the range the seek times are drawn
// from.
const bigtime_t kLength = 7200LL * 1000000;


// Builds the path once and keeps it in a static; later calls return it at once, and the file is
// generated only when stat finds nothing there.
const std::string&
LongFile()
{
	static std::string path;
	if (!path.empty())
		return path;
	std::string folder = AVI_BENCH_CACHE;
	mkdir(folder.c_str(), 0755);
	path = folder + "/two-hours.avi";
	struct stat st;
	if (stat(path.c_str(), &st) != 0) {
		fprintf(stderr, "making %s with ffmpeg (about 20 s)...\n",
			path.c_str());
		// Writes to ".part" and renames only on success, so an interrupted run leaves nothing at
		// the final path that the stat check would accept. With 320 samples per frame at 8,000 Hz,
		// audio comes in 8000 / 320 = 25 chunks a second, matching the 25 video frames.
		std::string command = "ffmpeg -hide_banner -loglevel error -y"
			" -f lavfi -i color=c=red:s=16x16:r=25 -f lavfi"
			" -i sine=frequency=440:sample_rate=8000:samples_per_frame=320"
			" -t 7200 -c:v rawvideo -pix_fmt bgr24 -c:a pcm_u8 -ac 1 -f avi '"
			+ path + ".part' && mv '" + path + ".part' '" + path + "'";
		if (system(command.c_str()) != 0) {
			fprintf(stderr, "ffmpeg failed\n");
			exit(1);
		}
	}
	return path;
}


std::vector<bigtime_t>
SeekTimes()
{
	// The fixed seed gives every run and both libraries the same 1,000 targets, spread uniformly
	// over [0, kLength - 1].
	std::mt19937_64 random(20261212);
	std::uniform_int_distribution<bigtime_t> pick(0, kLength - 1);
	std::vector<bigtime_t> times(1000);
	for (bigtime_t& time : times)
		time = pick(random);
	return times;
}


uint32_t
U32(const unsigned char* bytes)
{
	// Little-endian, as RIFF stores chunk sizes; the top byte is widened to uint32_t first so
	// shifting it by 24 cannot land in an int's sign bit.
	return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16)
		| ((uint32_t)bytes[3] << 24);
}


// The floor for opening: finding idx1 and reading its bytes.
void
BM_Open_IndexBytesOnly(benchmark::State& state)
{
	const std::string& path = LongFile();
	std::vector<char> index;
	for (auto _ : state) {
		int fd = open(path.c_str(), O_RDONLY);
		unsigned char header[12];
		// Starts past the 12-byte RIFF header: the tag, the file size and the form type.
		off_t position = 12;
		size_t size = 0;
		while (pread(fd, header, 8, position) == 8) {
			uint32_t length = U32(header + 4);
			if (memcmp(header, "LIST", 4) == 0) {
				pread(fd, header + 8, 4, position + 8);
				// A LIST other than movi is stepped into by skipping only its 12-byte header, so
				// its sub-chunks are walked; movi falls through and is skipped whole by the size
				// step below.
				if (memcmp(header + 8, "movi", 4) != 0) {
					position += 12;
					continue;
				}
			}
			if (memcmp(header, "idx1", 4) == 0) {
				size = length;
				index.resize(size);
				pread(fd, index.data(), size, position + 8);
				break;
			}
			// Chunk bodies are padded to an even length: a length of 13 advances 8 + 13 + 1 = 22
			// bytes.
			position += 8 + length + (length & 1);
		}
		close(fd);
		benchmark::DoNotOptimize(index.data());
		// Each idx1 entry takes 16 bytes; if idx1 is never found, size stays 0 and so does the
		// count.
		state.counters["entries"] = (double)(size / 16);
	}
}
BENCHMARK(BM_Open_IndexBytesOnly)->Unit(benchmark::kMillisecond);


void
BM_Open_Tessaly(benchmark::State& state)
{
	entry_ref ref;
	get_ref_for_path(LongFile().c_str(), &ref);
	for (auto _ : state) {
		// The file is constructed and destroyed inside the loop, so every iteration pays for the
		// whole opening.
		BMediaFile file(&ref);
		if (file.InitCheck() != B_OK) {
			state.SkipWithError("not opened");
			break;
		}
		BMediaTrack* track = file.TrackAt(0);
		state.counters["frames"] = (double)track->CountFrames();
	}
}
BENCHMARK(BM_Open_Tessaly)->Unit(benchmark::kMillisecond);


void
BM_Open_Libavformat(benchmark::State& state)
{
	for (auto _ : state) {
		AVFormatContext* context = nullptr;
		if (avformat_open_input(&context, LongFile().c_str(), nullptr,
				nullptr) != 0) {
			state.SkipWithError("not opened");
			break;
		}
		state.counters["entries"]
			= (double)avformat_index_get_entries_count(context->streams[0]);
		avformat_close_input(&context);
	}
}
BENCHMARK(BM_Open_Libavformat)->Unit(benchmark::kMillisecond);


void
BM_Seek1000_Tessaly(benchmark::State& state)
{
	entry_ref ref;
	get_ref_for_path(LongFile().c_str(), &ref);
	// Opened once outside the loop, so only the seeks are timed.
	BMediaFile file(&ref);
	BMediaTrack* track = file.TrackAt(0);
	std::vector<bigtime_t> times = SeekTimes();
	for (auto _ : state) {
		for (bigtime_t target : times) {
			// The copy is needed because SeekToTime writes back the time it actually reached.
			bigtime_t time = target;
			track->SeekToTime(&time, B_MEDIA_SEEK_CLOSEST_BACKWARD);
			benchmark::DoNotOptimize(time);
		}
	}
}
BENCHMARK(BM_Seek1000_Tessaly)->Unit(benchmark::kMicrosecond);


void
BM_Seek1000_Libavformat(benchmark::State& state)
{
	AVFormatContext* context = nullptr;
	avformat_open_input(&context, LongFile().c_str(), nullptr, nullptr);
	AVRational timeBase = context->streams[0]->time_base;
	std::vector<bigtime_t> times = SeekTimes();
	for (auto _ : state) {
		for (bigtime_t target : times) {
			// Converts microseconds to the stream's time base: with 1/25, 2,000,000 µs becomes 50.
			int64_t timestamp = av_rescale_q(target, AVRational{ 1, 1000000 },
				timeBase);
			int result = av_seek_frame(context, 0, timestamp,
				AVSEEK_FLAG_BACKWARD);
			benchmark::DoNotOptimize(result);
		}
	}
	avformat_close_input(&context);
}
BENCHMARK(BM_Seek1000_Libavformat)->Unit(benchmark::kMicrosecond);


void
BM_ReadAllChunks_Tessaly(benchmark::State& state)
{
	entry_ref ref;
	get_ref_for_path(LongFile().c_str(), &ref);
	BMediaFile file(&ref);
	int64_t chunks = 0;
	for (auto _ : state) {
		// Reset on each pass, so the counter reports the chunks of a single pass.
		chunks = 0;
		for (int32 index = 0; index < file.CountTracks(); index++) {
			BMediaTrack* track = file.TrackAt(index);
			char* data;
			int32 size;
			media_header header;
			while (track->ReadChunk(&data, &size, &header) == B_OK) {
				benchmark::DoNotOptimize(data[0]);
				chunks++;
			}
			file.ReleaseTrack(track);
		}
	}
	state.counters["chunks"] = (double)chunks;
}
BENCHMARK(BM_ReadAllChunks_Tessaly)->Unit(benchmark::kMillisecond);


void
BM_ReadAllChunks_Libavformat(benchmark::State& state)
{
	int64_t chunks = 0;
	AVPacket* packet = av_packet_alloc();
	AVFormatContext* context = nullptr;
	avformat_open_input(&context, LongFile().c_str(), nullptr, nullptr);
	for (auto _ : state) {
		// Each pass rewinds first, because the previous pass left the context at the end of the
		// file.
		av_seek_frame(context, 0, 0, AVSEEK_FLAG_BACKWARD);
		chunks = 0;
		while (av_read_frame(context, packet) >= 0) {
			benchmark::DoNotOptimize(packet->data[0]);
			chunks++;
			// Unreferencing each packet lets the one reused packet drop its data before the next
			// read.
			av_packet_unref(packet);
		}
	}
	avformat_close_input(&context);
	av_packet_free(&packet);
	state.counters["chunks"] = (double)chunks;
}
BENCHMARK(BM_ReadAllChunks_Libavformat)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
