// TRIFFReader: the bounded walk of a RIFF/AVI file and its indexes.

#include "TRIFFReader.h"

#include "AVIUtils.h"

#include <new>
#include <stdlib.h>
#include <string.h>

namespace {

// Lists nest a few levels in real files (RIFF > LIST hdrl > LIST strl);
// anything deeper is damage or an attack on the stack.
const int kMaxDepth = 8;
// Stream numbers are two digits in chunk ids.
const size_t kMaxStreams = 100;
// Format blocks and texts are small in every real file; a larger one is
// not trusted with an allocation.
const uint32 kMaxFormatSize = 1024 * 1024;
// Only 'ICOP' texts up to this size are read from an INFO list; larger ones are skipped.
const uint32 kMaxTextSize = 64 * 1024;
// Indexes are read in blocks of this many bytes (16,384 idx1 entries).
const size_t kIndexBlock = 256 * 1024;

// Compared with the last 14 bytes of an extensible format's 16-byte sub-format GUID; when they
// match, the GUID's first two bytes become the format tag.
const uint8 kPCMSubFormatTail[14] = { 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
	0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 };


// RIFF pads chunk data to an even length while the size field leaves the pad out, so 7 bytes of
// data take 8.
uint32
round_up_even(uint32 size)
{
	return size + (size & 1);
}


// Chunk ids begin with the stream number in two ASCII digits; read big-endian, the first digit is
// the top byte, so '01wb' gives 1. Anything other than two digits gives -1.
int
stream_number(uint32 chunkId)
{
	int high = (int)((chunkId >> 24) & 0xff) - '0';
	int low = (int)((chunkId >> 16) & 0xff) - '0';
	if (high < 0 || high > 9 || low < 0 || low > 9)
		return -1;
	return high * 10 + low;
}

} // namespace


// The file is parsed here; fInitOK holds the result.
TRIFFReader::TRIFFReader(BPositionIO* source)
	:
	fFile(source),
	fInitOK(false),
	fFileSize(0),
	fMainHeader(),
	fHasMainHeader(false),
	fLastStreamHasFormat(false),
	fMoviOffset(0),
	fidx1Position(0),
	fidx1Size(0),
	fWrapCount(0),
	fInfoText(nullptr),
	fIndexSource("")
{
	Init();
}


TRIFFReader::~TRIFFReader()
{
	free(fInfoText);
}


bool
TRIFFReader::Init()
{
	// Clearing first lets Init run again on the same object without keeping streams or chunks from
	// an earlier parse.
	_Reset();
	if (fFile == nullptr)
		return false;
	fFile->Seek(0, SEEK_SET);
	fInitOK = _ParseAVIFile();
	return fInitOK;
}


void
TRIFFReader::_Reset()
{
	fInitOK = false;
	fFileSize = 0;
	memset(&fMainHeader, 0, sizeof(fMainHeader));
	fHasMainHeader = false;
	fStreams.clear();
	fLastStreamHasFormat = false;
	fMoviOffset = 0;
	fMoviLists.clear();
	fidx1Position = 0;
	fidx1Size = 0;
	fWrapCount = 0;
	free(fInfoText);
	fInfoText = nullptr;
	fIndexSource = "";
}


int32
TRIFFReader::CountStreams() const
{
	return (int32)fStreams.size();
}


const AVIStream*
TRIFFReader::StreamAt(int32 index) const
{
	if (index < 0 || index >= (int32)fStreams.size())
		return nullptr;
	return fStreams[index].get();
}


const AVIStream*
TRIFFReader::VideoStream() const
{
	// Only a valid video stream with at least one chunk counts, so a header without data is passed
	// over; all the video getters below read this stream.
	for (const auto& stream : fStreams) {
		if (stream->IsVideo() && !stream->Chunks().empty())
			return stream.get();
	}
	return nullptr;
}


const AVIStream*
TRIFFReader::AudioStream() const
{
	for (const auto& stream : fStreams) {
		if (stream->IsAudio() && !stream->Chunks().empty())
			return stream.get();
	}
	return nullptr;
}


uint32
TRIFFReader::Width() const
{
	const AVIStream* video = VideoStream();
	return video != nullptr ? (uint32)video->VideoHeader()->width : 0;
}


uint32
TRIFFReader::Height() const
{
	const AVIStream* video = VideoStream();
	if (video == nullptr)
		return 0;
	int32 height = video->VideoHeader()->height;
	// Negative heights are taken as their magnitude in unsigned arithmetic, so even INT32_MIN
	// gives 2147483648 without overflow; -480 gives 480.
	return height < 0 ? 0u - (uint32)height : (uint32)height;
}


uint32
TRIFFReader::VideoDepth() const
{
	const AVIStream* video = VideoStream();
	return video != nullptr ? video->VideoHeader()->bit_count : 0;
}


bool
TRIFFReader::IsBottomUp() const
{
	const AVIStream* video = VideoStream();
	return video != nullptr && video->VideoHeader()->height > 0;
}


uint32
TRIFFReader::UsPerFrame() const
{
	const AVIStream* video = VideoStream();
	if (video == nullptr)
		return 0;
	if (fMainHeader.us_per_frame != 0)
		return fMainHeader.us_per_frame;
	// Some writers leave the main header's rate empty; the stream has it.
	const AVIStreamHeader& header = video->Header();
	if (header.rate == 0)
		return 0;
	// Example: scale 1001 and rate 30000 give 1001 × 1000000 / 30000 = 33366 µs.
	uint64 us = (uint64)header.scale * 1000000 / header.rate;
	return us > UINT32_MAX ? UINT32_MAX : (uint32)us;
}


const AVIStreamHeader*
TRIFFReader::GetAudioStreamHeader() const
{
	const AVIStream* audio = AudioStream();
	return audio != nullptr ? &audio->Header() : nullptr;
}


const char*
TRIFFReader::InfoText() const
{
	return fInfoText;
}


// #pragma mark - walking the structure


bool
TRIFFReader::_ParseAVIFile()
{
	off_t size = 0;
	// When the size is unknown, the end position from seeking stands in and the position is put
	// back.
	if (fFile->GetSize(&size) != B_OK) {
		size = fFile->Seek(0, SEEK_END);
		fFile->Seek(0, SEEK_SET);
	}
	if (size < 12)
		return false;
	fFileSize = size;

	off_t position = 0;
	bool first = true;
	// The first RIFF part must have form 'AVI '; a later part that is not 'AVIX' ends the loop
	// with what was read.
	while (position + 12 <= fFileSize) {
		uint8 header[12];
		if (fFile->ReadAtExactly(position, header, sizeof(header)) != B_OK)
			break;
		uint32 id = ReadUint32Msb(header);
		uint32 chunkSize = ReadUint32Lsb(header + 4);
		uint32 form = ReadUint32Msb(header + 8);
		// A RIFF size below 4 cannot even hold its form code.
		if (id != 'RIFF' || chunkSize < 4)
			break;
		if (first && form != 'AVI ')
			return false;
		if (!first && form != 'AVIX')
			break;
		// A recording that was cut short keeps what it has.
		off_t end = position + 8 + (off_t)chunkSize;
		// Example: a 6 GiB file with no second RIFF gives fWrapCount 1, so the first part's end
		// moves 4 GiB further; _ParseList widens the 'movi' size the same way.
		if (first && fFileSize >= ((off_t)1 << 32)) {
			// Files of 4 GiB or more without OpenDML parts wrap their
			// 32-bit RIFF and 'movi' sizes: they run on into the next
			// 4 GiB ranges.
			uint8 next[4];
			off_t after = end + (chunkSize & 1);
			if (after + 4 > fFileSize
				|| fFile->ReadAtExactly(after, next, 4) != B_OK
				|| memcmp(next, "RIFF", 4) != 0) {
				fWrapCount = (uint64)fFileSize >> 32;
				end += (off_t)(fWrapCount << 32);
			}
		}
		// Clamping keeps every read inside the file even when the header claims more.
		if (end > fFileSize)
			end = fFileSize;
		// Only the first part is top level, so only its 'idx1' is recorded.
		bool whole = _ParseList(position + 12, end, 0, first);
		first = false;
		if (!whole)
			break;
		// A part that met damage has already ended the loop, since nothing after it is trusted.
		position = position + 8 + (off_t)round_up_even(chunkSize);
	}
	// Still first means no RIFF part was read at all.
	if (first)
		return false;

	// Index sources are tried in order: OpenDML indexes, 'idx1', then a walk of the 'movi' lists;
	// each runs only when the earlier ones put no chunk in any stream.
	bool indexed = false;
	if (_IndexFromSuperIndexes()) {
		indexed = true;
		fIndexSource = "indx";
	}
	if (!indexed && _IndexFromidx1()) {
		indexed = true;
		fIndexSource = "idx1";
	}
	if (!indexed && _IndexFromMovi())
		fIndexSource = "movi";

	// Totals and frame counts depend on every chunk, so _Finish waits until indexing is done.
	for (auto& stream : fStreams)
		stream->_Finish();
	// Success needs a video or audio stream with chunks.
	return VideoStream() != nullptr || AudioStream() != nullptr;
}


bool
TRIFFReader::_ReadChunkHeader(off_t position, off_t end, uint32* id,
	uint32* size)
{
	// Fails when the 8-byte header does not fit before end; id and size are still filled when only
	// the size is too big.
	if (position + 8 > end)
		return false;
	uint8 header[8];
	if (fFile->ReadAtExactly(position, header, sizeof(header)) != B_OK)
		return false;
	*id = ReadUint32Msb(header);
	*size = ReadUint32Lsb(header + 4);
	// A chunk larger than its parent or than the file is damage.
	return (off_t)*size <= end - (position + 8);
}


/*!	Walks the chunks in [start, end). Returns false when the walk met
	damage, so that nothing after it is trusted.
*/
bool
TRIFFReader::_ParseList(off_t start, off_t end, int depth, bool topLevel)
{
	off_t position = start;
	while (position + 8 <= end) {
		uint32 id;
		uint32 size;
		// A bad header may start a 'movi' list cut short; _KeepCutMovi keeps it before damage is
		// reported.
		if (!_ReadChunkHeader(position, end, &id, &size)) {
			_KeepCutMovi(position, end);
			return false;
		}
		off_t data = position + 8;

		switch (id) {
			case 'LIST':
			{
				if (size < 4)
					return false;
				uint8 typeBytes[4];
				if (fFile->ReadAtExactly(data, typeBytes, 4) != B_OK)
					return false;
				uint32 type = ReadUint32Msb(typeBytes);
				// 'movi' is not descended here; its data range is kept for the indexes to point
				// into.
				if (type == 'movi') {
					// The data is reached through the index; the offset is
					// kept whatever the header's flags say.
					uint64 wide = size + (fWrapCount << 32);
					// With wrapped sizes, the 32-bit size plus fWrapCount × 4 GiB is used when it
					// still fits in the parent, and the walk jumps over the whole list.
					if (fWrapCount != 0 && (off_t)wide <= end - data) {
						fMoviLists.push_back({ data + 4, data + (off_t)wide });
						position = data + (off_t)wide + (wide & 1);
						if (fMoviOffset == 0)
							fMoviOffset = data;
						continue;
					}
					// fMoviOffset is the position of the first 'movi' list's type code, the origin
					// relative 'idx1' offsets count from.
					if (fMoviLists.empty())
						fMoviOffset = data;
					fMoviLists.push_back({ data + 4, data + size });
				} else if (type == 'INFO') {
					_ReadINFO(data + 4, data + size);
				} else if (depth < kMaxDepth) {
					if (!_ParseList(data + 4, data + size, depth + 1, false))
						return false;
				}
				break;
			}
			case 'avih':
				if (!_Readavih(data, size))
					return false;
				break;
			case 'strh':
				if (!_ReadStreamHeader(data, size))
					return false;
				break;
			case 'strf':
				if (!_ReadStreamFormat(data, size))
					return false;
				break;
			case 'indx':
				_Readindx(data, size);
				break;
			case 'idx1':
				// Only the first 'idx1' of the first RIFF part is kept.
				if (topLevel && fidx1Size == 0) {
					fidx1Position = data;
					fidx1Size = size;
				}
				break;
			default:
				// 'strd', 'strn', 'JUNK', palette changes and the rest
				break;
		}
		// Steps over the even padding.
		position = data + (off_t)round_up_even(size);
	}
	return true;
}


/*!	A 'movi' list that runs past its parent is a recording that was cut
	short: its chunks up to the end are kept.
*/
void
TRIFFReader::_KeepCutMovi(off_t position, off_t end)
{
	// Only a 'LIST' of type 'movi' qualifies; its range runs from past the type code to the
	// parent's end.
	uint8 header[12];
	if (position + 12 > end
		|| fFile->ReadAtExactly(position, header, sizeof(header)) != B_OK
		|| memcmp(header, "LIST", 4) != 0
		|| memcmp(header + 8, "movi", 4) != 0) {
		return;
	}
	if (fMoviLists.empty())
		fMoviOffset = position + 8;
	fMoviLists.push_back({ position + 12, end });
}


bool
TRIFFReader::_Readavih(off_t position, uint32 size)
{
	// 'avih' holds 14 32-bit fields, 56 bytes; fewer is damage.
	if (size < 56)
		return false;
	uint8 bytes[56];
	if (fFile->ReadAtExactly(position, bytes, sizeof(bytes)) != B_OK)
		return false;
	AVIHeader& header = fMainHeader;
	uint32* const fields[14] = { &header.us_per_frame,
		&header.max_bytes_per_sec, &header.padding_granularity,
		&header.flags, &header.total_frames, &header.initial_frames,
		&header.streams, &header.suggested_buffer_size, &header.width,
		&header.height, &header.reserved[0], &header.reserved[1],
		&header.reserved[2], &header.reserved[3] };
	for (int i = 0; i < 14; i++)
		*fields[i] = ReadUint32Lsb(bytes + 4 * i);
	int32 height = (int32)fMainHeader.height;
	// Stored as a magnitude, with the same unsigned negation as Height().
	if (height < 0)
		fMainHeader.height = 0u - (uint32)height;
	fHasMainHeader = true;
	return true;
}


bool
TRIFFReader::_ReadStreamHeader(off_t position, uint32 size)
{
	if (size < 48)
		return false;
	// Past 100 streams, further headers are skipped without failing, since chunk ids could not
	// name them.
	if (fStreams.size() >= kMaxStreams)
		return true;
	uint8 bytes[48];
	if (fFile->ReadAtExactly(position, bytes, sizeof(bytes)) != B_OK)
		return false;
	std::unique_ptr<AVIStream> stream(new AVIStream);
	AVIStreamHeader& header = stream->fHeader;
	// Codes are read big-endian so they compare equal to constants like 'vids'.
	header.fcc_type = ReadUint32Msb(bytes);
	header.fcc_handler = ReadUint32Msb(bytes + 4);
	uint32* const fields[10] = { &header.flags, &header.priority,
		&header.initial_frames, &header.scale, &header.rate, &header.start,
		&header.length, &header.suggested_buffer_size, &header.quality,
		&header.sample_size };
	for (int i = 0; i < 10; i++)
		*fields[i] = ReadUint32Lsb(bytes + 8 + 4 * i);
	stream->fType = header.fcc_type;
	// A stream's place in fStreams is its number in chunk ids, so every accepted 'strh' adds one
	// whatever its type.
	fStreams.push_back(std::move(stream));
	fLastStreamHasFormat = false;
	return true;
}


bool
TRIFFReader::_ReadStreamFormat(off_t position, uint32 size)
{
	// Only the first 'strf' after a 'strh' is read; a stray or repeated one is ignored.
	if (fStreams.empty() || fLastStreamHasFormat)
		return true;
	fLastStreamHasFormat = true;
	AVIStream* stream = fStreams.back().get();
	// An oversized format leaves the stream invalid, so it gets no chunks, but the walk goes on.
	if (size > kMaxFormatSize)
		return true;
	// fValid is set only by a format read here, so streams other than video and audio never become
	// valid.
	if (stream->fType == 'vids')
		stream->fValid = _Readvids(stream, position, size);
	else if (stream->fType == 'auds')
		stream->fValid = _Readauds(stream, position, size);
	return true;
}


bool
TRIFFReader::_Readvids(AVIStream* stream, off_t position, uint32 size)
{
	if (size < sizeof(AVIVIDSHeader))
		return false;
	// Zeroed and rounded to an even size; bytes after the 40-byte header are kept as read.
	uint8* block = (uint8*)calloc(1, round_up_even(size));
	if (block == nullptr)
		return false;
	if (fFile->ReadAtExactly(position, block, size) != B_OK) {
		free(block);
		return false;
	}
	AVIVIDSHeader header;
	// Fields are put in host order and written over the block's first 40 bytes, so VideoHeader()
	// can read the block as the struct.
	header.size = ReadUint32Lsb(block);
	header.width = (int32)ReadUint32Lsb(block + 4);
	header.height = (int32)ReadUint32Lsb(block + 8);
	header.planes = ReadUint16Lsb(block + 12);
	header.bit_count = ReadUint16Lsb(block + 14);
	header.compression = ReadUint32Msb(block + 16);
	header.image_size = ReadUint32Lsb(block + 20);
	header.x_pels_per_meter = ReadUint32Lsb(block + 24);
	header.y_pels_per_meter = ReadUint32Lsb(block + 28);
	header.clr_used = ReadUint32Lsb(block + 32);
	header.clr_important = ReadUint32Lsb(block + 36);
	memcpy(block, &header, sizeof(header));

	free(stream->fFormat);
	stream->fFormat = block;
	stream->fFormatSize = (int32)size;
	stream->fVideoExtraSize = size - sizeof(AVIVIDSHeader);
	return true;
}


bool
TRIFFReader::_Readauds(AVIStream* stream, off_t position, uint32 size)
{
	// format tag, channels, rates and block align are the fixed part
	if (size < 14)
		return false;
	uint8* raw = (uint8*)malloc(size);
	if (raw == nullptr)
		return false;
	if (fFile->ReadAtExactly(position, raw, size) != B_OK) {
		free(raw);
		return false;
	}

	AVIAUDSHeader header;
	memset(&header, 0, sizeof(header));
	header.format_tag = ReadUint16Lsb(raw);
	header.channels = ReadUint16Lsb(raw + 2);
	header.samples_per_sec = ReadUint32Lsb(raw + 4);
	header.avg_bytes_per_sec = ReadUint32Lsb(raw + 8);
	header.block_align = ReadUint16Lsb(raw + 12);
	// Blocks shorter than 16 bytes have no bits-per-sample field, so 8 is assumed.
	header.bits_per_sample = round_up_even(size) >= 16 && size >= 16
		? ReadUint16Lsb(raw + 14) : 8;
	if (header.format_tag == 0x55)
		header.bits_per_sample = 16;
	uint32 extraSize = 0;
	// The extra size counts bytes from offset 18 and is cut to what the block holds: size 20 with
	// an extra size of 30 gives 2. Shorter blocks get 0, so extra is never read past the block.
	if (size >= 18) {
		extraSize = ReadUint16Lsb(raw + 16);
		if (extraSize > size - 18)
			extraSize = size - 18;
	}
	header.extra_size = (uint16)extraSize;
	const uint8* extra = raw + 18;

	// One sample per block unless the format stores its own count in the first two extra bytes.
	header.samples_per_block = 1;
	if ((header.format_tag == 0x11 || header.format_tag == 0x31)
		&& extraSize >= 2) {
		header.samples_per_block = ReadUint16Lsb(extra);
	}
	if (header.format_tag == 2) {
		if (extraSize > 3)
			header.samples_per_block = ReadUint16Lsb(extra);
		if (extraSize >= 4) {
			header.num_coefficients = ReadUint16Lsb(extra + 2);
			uint32 pairs = header.num_coefficients;
			if (pairs > 8)
				pairs = 8;
			// Pairs are capped at the struct's 8 slots and at the bytes present: an extra size of
			// 32 allows (32 - 4) / 4 = 7.
			if (pairs > (extraSize - 4) / 4)
				pairs = (extraSize - 4) / 4;
			for (uint32 i = 0; i < pairs; i++) {
				header.coefficients[i].coef1
					= (int16)ReadUint16Lsb(extra + 4 + 4 * i);
				header.coefficients[i].coef2
					= (int16)ReadUint16Lsb(extra + 6 + 4 * i);
			}
		}
	}

	// Extensible formats name the real one in their sub-format GUID.
	uint16 tag = header.format_tag;
	// 22 extra bytes are needed to reach the end of the GUID at extra + 6.
	if (tag == 0xFFFE && extraSize >= 22) {
		const uint8* guid = extra + 6;
		if (memcmp(guid + 2, kPCMSubFormatTail, sizeof(kPCMSubFormatTail))
				== 0) {
			tag = ReadUint16Lsb(guid);
		}
	}

	// The header, then the clamped extra bytes, then one zero byte not counted in fFormatSize.
	uint8* block = (uint8*)calloc(1, sizeof(AVIAUDSHeader) + extraSize + 1);
	if (block == nullptr) {
		free(raw);
		return false;
	}
	memcpy(block, &header, sizeof(header));
	memcpy(block + sizeof(AVIAUDSHeader), extra, extraSize);
	free(raw);

	free(stream->fFormat);
	stream->fFormat = block;
	stream->fFormatSize = (int32)(sizeof(AVIAUDSHeader) + extraSize);
	// For extensible formats fFormatTag can differ from the format_tag kept in the block.
	stream->fFormatTag = tag;
	// 4-bit and 8-bit samples both count as one byte.
	switch (header.bits_per_sample) {
		case 4:
		case 8:
			stream->fBytesPerSample = 1;
			break;
		case 16:
			stream->fBytesPerSample = 2;
			break;
		case 32:
			stream->fBytesPerSample = 4;
			break;
		default:
			stream->fBytesPerSample = 1000 + header.bits_per_sample;
			break;
	}
	// Without channels or a rate there is nothing to time or play.
	return header.channels != 0 && header.samples_per_sec != 0;
}


void
TRIFFReader::_Readindx(off_t position, uint32 size)
{
	// An 'indx' belongs to the stream whose 'strh' came last; its 24-byte header gives entry size,
	// sub-type, type and the count in use.
	if (fStreams.empty() || size < 24)
		return;
	AVIStream* stream = fStreams.back().get();
	uint8 header[24];
	if (fFile->ReadAtExactly(position, header, sizeof(header)) != B_OK)
		return;
	uint16 longsPerEntry = ReadUint16Lsb(header);
	uint8 subType = header[2];
	uint8 type = header[3];
	uint32 inUse = ReadUint32Lsb(header + 4);

	// Type 1 is a standard index; its chunk header position and total size are kept so it is read
	// with the others.
	if (type == 1 && subType == 0) {
		// A standard index kept in the header list itself
		stream->fStandardIndexes.push_back({ (uint64)position - 8, size + 8 });
		return;
	}
	// Otherwise only a super index with 16-byte entries is used: an 8-byte file position and a
	// 4-byte size for each standard index.
	if (type != 0 || longsPerEntry != 4)
		return;

	// The count is bounded both by the bytes present and by the count in use.
	uint64 count = (size - 24) / 16;
	if (count > inUse)
		count = inUse;
	std::vector<uint8> block;
	uint64 done = 0;
	while (done < count) {
		uint64 entries = count - done;
		// At most 16384 entries are read per block, so memory stays bounded.
		if (entries > kIndexBlock / 16)
			entries = kIndexBlock / 16;
		block.resize(entries * 16);
		if (fFile->ReadAtExactly(position + 24 + done * 16, block.data(),
				block.size()) != B_OK) {
			return;
		}
		for (uint64 i = 0; i < entries; i++) {
			const uint8* entry = block.data() + i * 16;
			uint64 offset = ReadUint64Lsb(entry);
			uint32 indexSize = ReadUint32Lsb(entry + 8);
			// Entries with offset 0 are skipped.
			if (offset != 0)
				stream->fStandardIndexes.push_back({ offset, indexSize });
		}
		done += entries;
	}
}


void
TRIFFReader::_ReadINFO(off_t start, off_t end)
{
	off_t position = start;
	while (position + 8 <= end) {
		uint32 id;
		uint32 size;
		if (!_ReadChunkHeader(position, end, &id, &size))
			return;
		// Only 'ICOP' is kept; a later one replaces an earlier one, and the copy is
		// NUL-terminated.
		if (id == 'ICOP' && size <= kMaxTextSize) {
			char* text = (char*)malloc(size + 1);
			if (text == nullptr)
				return;
			if (fFile->ReadAtExactly(position + 8, text, size) != B_OK) {
				free(text);
				return;
			}
			text[size] = '\0';
			free(fInfoText);
			fInfoText = text;
		}
		position += 8 + (off_t)round_up_even(size);
	}
}


// #pragma mark - indexes


AVIStream*
TRIFFReader::_StreamFor(uint32 chunkId) const
{
	int number = stream_number(chunkId);
	if (number < 0 || number >= (int)fStreams.size())
		return nullptr;
	AVIStream* stream = fStreams[number].get();
	// Chunks of streams that are not valid video or audio are dropped.
	return stream->IsVideo() || stream->IsAudio() ? stream : nullptr;
}


void
TRIFFReader::_AddEntry(AVIStream* stream, uint32 id, uint32 flags,
	uint64 offset, uint32 length)
{
	// An entry that points past the end of the file cannot be read.
	if (offset > (uint64)fFileSize || length > (uint64)fFileSize - offset)
		return;
	AVIIndex entry;
	entry.chunk_id = id;
	// The split flag is cleared on audio entries so only _AddChunk sets it.
	entry.flags = stream->IsAudio() ? flags & ~kAVISplitPiece : flags;
	entry.offset = offset;
	entry.length = length;
	entry.start = 0;
	stream->_AddChunk(entry);
}


bool
TRIFFReader::_IndexFromSuperIndexes()
{
	bool any = false;
	for (auto& stream : fStreams) {
		if (!stream->IsVideo() && !stream->IsAudio())
			continue;
		for (const auto& index : stream->fStandardIndexes)
			_ReadStandardIndex(stream.get(), index.first, index.second);
		stream->fStandardIndexes.clear();
		if (!stream->fChunks.empty())
			any = true;
	}
	// When nothing was found, every stream is cleared so the next source starts empty.
	if (!any) {
		for (auto& stream : fStreams) {
			stream->fChunks.clear();
			stream->fKeyFrames.clear();
		}
	}
	return any;
}


bool
TRIFFReader::_ReadStandardIndex(AVIStream* stream, uint64 position, uint32)
{
	if (position > (uint64)fFileSize)
		return false;
	uint32 id;
	uint32 size;
	if (!_ReadChunkHeader((off_t)position, fFileSize, &id, &size)
		|| size < 24) {
		return false;
	}
	uint8 header[24];
	if (fFile->ReadAtExactly(position + 8, header, sizeof(header)) != B_OK)
		return false;
	uint16 longsPerEntry = ReadUint16Lsb(header);
	uint8 type = header[3];
	uint32 inUse = ReadUint32Lsb(header + 4);
	uint32 chunkId = ReadUint32Msb(header + 8);
	// Entry offsets count from this 64-bit base, and every entry gets the index's chunk id.
	uint64 base = ReadUint64Lsb(header + 12);
	// Only standard indexes with 8-byte entries are read.
	if (type != 1 || longsPerEntry != 2)
		return false;

	uint64 count = (size - 24) / 8;
	if (count > inUse)
		count = inUse;
	std::vector<uint8> block;
	uint64 done = 0;
	off_t entries = (off_t)position + 8 + 24;
	while (done < count) {
		uint64 n = count - done;
		if (n > kIndexBlock / 8)
			n = kIndexBlock / 8;
		block.resize(n * 8);
		if (fFile->ReadAtExactly(entries + done * 8, block.data(),
				block.size()) != B_OK) {
			return false;
		}
		for (uint64 i = 0; i < n; i++) {
			uint32 offset = ReadUint32Lsb(block.data() + i * 8);
			uint32 length = ReadUint32Lsb(block.data() + i * 8 + 4);
			// The top bit of the size marks a frame that is not a key frame
			uint32 flags = (length & 0x80000000) != 0 ? 0 : kAVIKeyFrame;
			// Example: a size of 0x80001000 gives a 4096-byte chunk that is not a key frame.
			_AddEntry(stream, chunkId, flags, base + offset,
				length & 0x7fffffff);
		}
		done += n;
	}
	return true;
}


bool
TRIFFReader::_IndexFromidx1()
{
	if (fidx1Size < 16)
		return false;
	// Each entry is 16 bytes: id, flags, offset, size.
	uint64 count = fidx1Size / 16;

	// The size was checked against the file, so this allocation is bounded
	// by the bytes present.
	std::unique_ptr<uint8[]> raw(new (std::nothrow) uint8[count * 16]);
	if (!raw)
		return false;
	for (uint64 done = 0; done < count * 16; done += kIndexBlock) {
		size_t length = count * 16 - done;
		if (length > kIndexBlock)
			length = kIndexBlock;
		if (fFile->ReadAtExactly(fidx1Position + (off_t)done,
				raw.get() + done, length) != B_OK) {
			return false;
		}
	}

	// Offsets are 32-bit: in files of 4 GiB or more, an offset smaller
	// than the one before it has wrapped into the next 4 GiB.
	bool wraps = fFileSize >= ((off_t)1 << 32);
	// The first pass finds the smallest offset among entries with a nonzero size and counts
	// entries per stream so each chunk vector is reserved once.
	uint64 smallest = 0xffffffff;
	std::vector<uint64> perStream(fStreams.size(), 0);
	{
		uint64 high = 0;
		uint32 previous = 0;
		for (uint64 i = 0; i < count; i++) {
			const uint8* entry = raw.get() + i * 16;
			uint32 offset = ReadUint32Lsb(entry + 8);
			if (wraps && i > 0 && offset < previous)
				high += (uint64)1 << 32;
			previous = offset;
			if (ReadUint32Lsb(entry + 12) != 0 && high + offset < smallest)
				smallest = high + offset;
			int number = stream_number(ReadUint32Msb(entry));
			if (number >= 0 && number < (int)perStream.size())
				perStream[number]++;
		}
	}
	for (size_t i = 0; i < fStreams.size(); i++)
		fStreams[i]->fChunks.reserve(perStream[i]);

	// Offsets count either from the file's start or from the 'movi' code.
	uint64 base = smallest >= (uint64)fMoviOffset ? 0 : (uint64)fMoviOffset;
	base += 8;

	bool any = false;
	uint64 high = 0;
	uint32 previous = 0;
	for (uint64 i = 0; i < count; i++) {
		const uint8* entry = raw.get() + i * 16;
		uint32 offset = ReadUint32Lsb(entry + 8);
		// The wrap rule matches the first pass so both see the same offsets.
		if (wraps && i > 0 && offset < previous)
			high += (uint64)1 << 32;
		previous = offset;
		uint32 id = ReadUint32Msb(entry);
		AVIStream* stream = _StreamFor(id);
		if (stream == nullptr)
			continue;
		size_t before = stream->fChunks.size();
		_AddEntry(stream, id, ReadUint32Lsb(entry + 4), high + offset + base,
			ReadUint32Lsb(entry + 12));
		// Entries dropped for pointing past the file do not count.
		if (stream->fChunks.size() != before)
			any = true;
	}
	return any;
}


bool
TRIFFReader::_IndexFromMovi()
{
	for (const Range& range : fMoviLists) {
		// Ranges from cut or wrapped lists are kept inside the file.
		off_t end = range.end < fFileSize ? range.end : fFileSize;
		_WalkMovi(range.start, end, 0);
	}
	for (const auto& stream : fStreams) {
		if (!stream->fChunks.empty())
			return true;
	}
	return false;
}


void
TRIFFReader::_WalkMovi(off_t start, off_t end, int depth)
{
	off_t position = start;
	while (position + 8 <= end) {
		uint32 id;
		uint32 size;
		// A bad header ends the walk of this range.
		if (!_ReadChunkHeader(position, end, &id, &size))
			return;
		off_t data = position + 8;
		if (id == 'LIST') {
			// Nested lists are walked down to kMaxDepth; their chunks count like any other.
			if (size >= 4 && depth < kMaxDepth)
				_WalkMovi(data + 4, data + size, depth + 1);
		} else if (AVIStream* stream = _StreamFor(id)) {
			// Without an index nothing says which frames are key frames;
			// every chunk is taken as one, as in intra-coded video.
			_AddEntry(stream, id, kAVIKeyFrame, data, size);
		}
		position = data + (off_t)round_up_even(size);
	}
}
