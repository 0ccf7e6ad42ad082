// Fixtures for the AVI tests.

#include "AVIFixtures.h"

#include "testing/TempFolder.h"

#include <algorithm>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Shared generated inputs: a 64x48 test pattern at 10 frames per second and a 440 Hz sine sampled
// at 8000 Hz.
const char* kVideo = "-f lavfi -i testsrc=size=64x48:rate=10";
const char* kSine = "-f lavfi -i sine=frequency=440:sample_rate=8000";

// A fixture's name and the ffmpeg arguments that make it, without the output path.
struct FixtureRecipe {
	const char*	name;
	std::string	arguments;
};


const std::vector<FixtureRecipe>&
recipes()
{
	// Built once. In the chunks_ fixtures, samples_per_frame sets the audio chunk size: 16384
	// stereo 16-bit samples make 16384 × 4 = 65536 bytes, and 37500 make 150000.
	static const std::vector<FixtureRecipe> list = {
		{ "mjpeg_pcm", std::string(kVideo) + " " + kSine
			+ " -t 1 -c:v mjpeg -q:v 10 -c:a pcm_s16le -ac 1" },
		{ "mpeg4_mp3", std::string(kVideo) + " " + kSine
			+ " -t 1 -c:v mpeg4 -g 4 -c:a libmp3lame -b:a 32k -ac 1" },
		{ "raw_topdown", "-f lavfi -i testsrc=size=32x24:rate=10 -t 1"
			" -c:v rawvideo -pix_fmt bgr24" },
		{ "raw_bottomup", "-f lavfi -i testsrc=size=32x24:rate=10 -t 1"
			" -c:v rawvideo -pix_fmt bgr24 -flipped_raw_rgb 1" },
		{ "audio_only", std::string(kSine) + " -t 1 -c:a pcm_u8" },
		{ "two_audio", std::string(kSine) + " -f lavfi"
			" -i sine=frequency=880:sample_rate=11025 -t 1 -map 0 -map 1"
			" -c:a pcm_s16le" },
		{ "three_streams", std::string(kVideo) + " " + kSine + " -f lavfi"
			" -i sine=frequency=880:sample_rate=11025 -t 1 -map 0 -map 1"
			" -map 2 -c:v mjpeg -c:a pcm_s16le" },
		{ "six_channels", std::string(kVideo) + " " + kSine
			+ " -t 1 -c:v mjpeg -c:a pcm_s16le -ac 6" },
		{ "pcm24", std::string(kVideo) + " " + kSine
			+ " -t 1 -c:v mjpeg -c:a pcm_s24le -ac 2" },
		{ "adpcm_ms", std::string(kSine) + " -t 1 -c:a adpcm_ms" },
		{ "adpcm_ima", std::string(kSine) + " -t 1 -c:a adpcm_ima_wav" },
		{ "chunks_65536", "-f lavfi -i sine=frequency=440:sample_rate=44100:"
			"samples_per_frame=16384 -t 1 -ac 2 -c:a pcm_s16le" },
		{ "chunks_150000", "-f lavfi -i sine=frequency=440:sample_rate=44100:"
			"samples_per_frame=37500 -t 2 -ac 2 -c:a pcm_s16le" },
		{ "copyright", std::string(kVideo) + " -t 0.5 -c:v mjpeg"
			" -metadata copyright=\"(c) Orvane fixtures\"" },
	};
	return list;
}


const std::string&
fixture_folder()
{
	static std::string folder;
	// The folder is made on the first call under the run root; mkdir's result is not checked, so
	// an existing folder is simply reused.
	if (folder.empty()) {
		folder = test_run_root() + "/avi-fixtures";
		mkdir(folder.c_str(), 0755);
	}
	return folder;
}

} // namespace


std::string
avi_fixture(const std::string& name)
{
	// The mutex serializes builds so one name is never generated twice at once; the map caches
	// each result, including a failed build as an empty path, so a failure is not retried.
	static std::mutex lock;
	static std::map<std::string, std::string> made;
	std::lock_guard<std::mutex> guard(lock);
	auto found = made.find(name);
	if (found != made.end())
		return found->second;

	for (const FixtureRecipe& recipe : recipes()) {
		if (name != recipe.name)
			continue;
		std::string path = fixture_folder() + "/" + name + ".avi";
		int status = 0;
		// -y overwrites a file from an earlier run, and stderr is merged into the pipe so
		// run_command collects it; status receives ffmpeg's exit code.
		run_command("ffmpeg -hide_banner -loglevel error -y " + recipe.arguments
			+ " '" + path + "' 2>&1", &status);
		made[name] = status == 0 ? path : std::string();
		return made[name];
	}
	// An unknown name gives an empty path and is not cached.
	return std::string();
}


const std::vector<std::string>&
avi_fixture_names()
{
	static std::vector<std::string> names;
	if (names.empty()) {
		for (const FixtureRecipe& recipe : recipes())
			names.push_back(recipe.name);
	}
	return names;
}


std::string
read_file_bytes(const std::string& path)
{
	FILE* file = fopen(path.c_str(), "rb");
	if (file == nullptr)
		return std::string();
	std::string bytes;
	char block[65536];
	size_t got;
	// Reads 64 KiB blocks until fread returns 0 and returns whatever was read by then.
	while ((got = fread(block, 1, sizeof(block), file)) > 0)
		bytes.append(block, got);
	fclose(file);
	return bytes;
}


bool
write_file_bytes(const std::string& path, const std::string& bytes)
{
	FILE* file = fopen(path.c_str(), "wb");
	if (file == nullptr)
		return false;
	bool ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
	// fclose runs even after a short write, and both the write and the close must succeed.
	return fclose(file) == 0 && ok;
}


uint32_t
get_u32(const std::string& bytes, size_t at)
{
	// A read running past the end gives 0 instead of touching bytes beyond the string.
	if (at + 4 > bytes.size())
		return 0;
	const uint8_t* p = (const uint8_t*)bytes.data() + at;
	// Little-endian; the top byte is widened to uint32_t before the 24-bit shift so a byte of 0x80
	// or more does not overflow a signed int.
	return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24);
}


void
put_u16(std::string& bytes, size_t at, uint32_t value)
{
	// Writes the low two bytes of value; at + 2 must not exceed the string's size.
	bytes[at] = (char)(value & 0xff);
	bytes[at + 1] = (char)((value >> 8) & 0xff);
}


void
put_u32(std::string& bytes, size_t at, uint32_t value)
{
	for (int i = 0; i < 4; i++)
		bytes[at + i] = (char)((value >> (8 * i)) & 0xff);
}


namespace {

// Walks the chunks in [start, end) depth-first and returns the offset of the first one whose id is
// code, or of a LIST or RIFF whose type is code, else -1. 'movi' lists are not entered, so the
// walk skips the stream data.
long
find_in(const std::string& bytes, size_t start, size_t end, const char* code)
{
	size_t position = start;
	while (position + 8 <= end) {
		uint32_t size = get_u32(bytes, position + 4);
		if (bytes.compare(position, 4, code, 4) == 0)
			return (long)position;
		bool list = bytes.compare(position, 4, "LIST", 4) == 0
			|| bytes.compare(position, 4, "RIFF", 4) == 0;
		if (list && position + 12 <= end) {
			if (bytes.compare(position + 8, 4, code, 4) == 0)
				return (long)position;
			if (bytes.compare(position + 8, 4, "movi", 4) != 0) {
				// The inner end is clamped to the parent's end so an oversized list size cannot
				// widen the search.
				size_t inner = std::min<size_t>(end, position + 8 + size);
				long found = find_in(bytes, position + 12, inner, code);
				if (found >= 0)
					return found;
			}
		}
		// Chunks are padded to even length: a size of 5 moves the walk 8 + 5 + 1 = 14 bytes.
		position += 8 + size + (size & 1);
	}
	return -1;
}

} // namespace


long
find_chunk(const std::string& bytes, const char* code)
{
	return find_in(bytes, 0, bytes.size(), code);
}


std::string
patched_copy(const std::string& path, const std::string& suffix,
	void (*edit)(std::string& bytes))
{
	std::string bytes = read_file_bytes(path);
	edit(bytes);
	// The path must end in a four-character ".avi", which substr drops before adding
	// "-suffix.avi"; the copy is written beside the original.
	std::string copy = path.substr(0, path.size() - 4) + "-" + suffix
		+ ".avi";
	write_file_bytes(copy, bytes);
	return copy;
}


std::string
run_command(const std::string& command, int* status)
{
	std::string output;
	FILE* pipe = popen(command.c_str(), "r");
	if (pipe == nullptr) {
		if (status != nullptr)
			*status = -1;
		return output;
	}
	char block[65536];
	size_t got;
	while ((got = fread(block, 1, sizeof(block), pipe)) > 0)
		output.append(block, got);
	int result = pclose(pipe);
	if (status != nullptr)
		*status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
	return output;
}


// #pragma mark - RiffWriter


void
RiffWriter::BeginList(const char* id, const char* type)
{
	// The list's start is pushed on fOpen and its size written as 0 for EndList to patch, so lists
	// must be closed in reverse order.
	fOpen.push_back(fBytes.size());
	fBytes.append(id, 4);
	fBytes.append(U32(0));
	fBytes.append(type, 4);
}


void
RiffWriter::EndList()
{
	size_t start = fOpen.back();
	fOpen.pop_back();
	// The size counts everything after the 8-byte header, type code included: a list holding one
	// 10-byte chunk gets 4 + 8 + 10 = 22.
	put_u32(fBytes, start + 4, (uint32_t)(fBytes.size() - start - 8));
}


void
RiffWriter::Chunk(const char* id, const std::string& data)
{
	fBytes.append(id, 4);
	fBytes.append(U32((uint32_t)data.size()));
	fBytes.append(data);
	// An odd payload gets one zero pad byte that its size does not count.
	if (data.size() & 1)
		fBytes.push_back('\0');
}


void
RiffWriter::RawHeader(const char* id, uint32_t size)
{
	fBytes.append(id, 4);
	fBytes.append(U32(size));
}


void
RiffWriter::Raw(const std::string& data)
{
	fBytes.append(data);
}


std::string
RiffWriter::U16(uint32_t value)
{
	std::string bytes(2, '\0');
	put_u16(bytes, 0, value);
	return bytes;
}


std::string
RiffWriter::U32(uint32_t value)
{
	std::string bytes(4, '\0');
	put_u32(bytes, 0, value);
	return bytes;
}


std::string
RiffWriter::U64(uint64_t value)
{
	// The low 32 bits come first, then the high ones.
	return U32((uint32_t)value) + U32((uint32_t)(value >> 32));
}


std::string
RiffWriter::MainHeader(uint32_t usPerFrame, uint32_t flags, uint32_t streams,
	uint32_t width, uint32_t height)
{
	// Ten 32-bit fields plus 16 zero bytes make a 56-byte main header; only frame time, flags,
	// stream count, width and height are nonzero.
	return U32(usPerFrame) + U32(0) + U32(0) + U32(flags) + U32(0) + U32(0)
		+ U32(streams) + U32(0) + U32(width) + U32(height) + std::string(16, '\0');
}


std::string
RiffWriter::StreamHeader(const char* type, const char* handler,
	uint32_t scale, uint32_t rate, uint32_t sampleSize)
{
	// Type, handler, ten 32-bit fields and 8 zero bytes make 56 bytes; scale and rate set the
	// stream's time base, and the sample size follows the all-ones field.
	return std::string(type, 4) + std::string(handler, 4) + U32(0) + U32(0)
		+ U32(0) + U32(scale) + U32(rate) + U32(0) + U32(0) + U32(0)
		+ U32(0xffffffff) + U32(sampleSize) + std::string(8, '\0');
}


std::string
RiffWriter::BitmapHeader(int32_t width, int32_t height,
	const char* compression, uint16_t bits)
{
	// Forty bytes in all: the 40 leading field matches that length, and height is stored signed as
	// given.
	return U32(40) + U32((uint32_t)width) + U32((uint32_t)height) + U16(1)
		+ U16(bits) + std::string(compression, 4) + U32(0) + U32(0) + U32(0)
		+ U32(0) + U32(0);
}


std::string
RiffWriter::WaveFormat(uint16_t tag, uint16_t channels, uint32_t rate,
	uint32_t avgBytes, uint16_t blockAlign, uint16_t bits,
	const std::string& extra)
{
	// 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes; extra data, when present, follows its own 16-bit length.
	std::string bytes = U16(tag) + U16(channels) + U32(rate) + U32(avgBytes)
		+ U16(blockAlign) + U16(bits);
	if (!extra.empty())
		bytes += U16((uint32_t)extra.size()) + extra;
	return bytes;
}


std::string
RiffWriter::IndexEntry(const char* id, uint32_t flags, uint32_t offset,
	uint32_t length)
{
	// One 16-byte index record: id, flags, offset and length.
	return std::string(id, 4) + U32(flags) + U32(offset) + U32(length);
}


// #pragma mark - FileSource


FileSource::FileSource(const std::string& path)
	:
	fFd(open(path.c_str(), O_RDONLY)),
	fPosition(0)
{
}


FileSource::~FileSource()
{
	// open returns -1 on failure, and such a descriptor is not closed.
	if (fFd >= 0)
		close(fFd);
}


ssize_t
FileSource::ReadAt(off_t position, void* buffer, size_t size)
{
	// pread leaves fPosition alone, so ReadAt is independent of Seek.
	ssize_t got = pread(fFd, buffer, size, position);
	if (got < 0)
		return B_IO_ERROR;
	return got;
}


ssize_t
FileSource::WriteAt(off_t, const void*, size_t)
{
	return B_NOT_ALLOWED;
}


off_t
FileSource::Seek(off_t position, uint32 mode)
{
	off_t size = 0;
	GetSize(&size);
	if (mode == SEEK_CUR)
		position += fPosition;
	else if (mode == SEEK_END)
		position += size;
	// A negative result is rejected and fPosition keeps its old value.
	if (position < 0)
		return B_BAD_VALUE;
	fPosition = position;
	return fPosition;
}


off_t
FileSource::Position() const
{
	return fPosition;
}


status_t
FileSource::GetSize(off_t* size) const
{
	struct stat st;
	if (fstat(fFd, &st) != 0)
		return B_IO_ERROR;
	*size = st.st_size;
	return B_OK;
}
