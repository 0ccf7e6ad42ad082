/*
 * Media fixtures for the AVI tests: files made with ffmpeg once per test
 * program, patched copies, a small RIFF writer for hostile files, and a
 * positionable source over a file.
 */
#ifndef AVI_FIXTURES_H
#define AVI_FIXTURES_H

#include <support/DataIO.h>

#include <string>
#include <vector>

//! The path of a fixture made with ffmpeg ("mjpeg_pcm", "mpeg4_mp3", ...);
//! made on first use. "" when ffmpeg failed.
std::string avi_fixture(const std::string& name);
//! Every name avi_fixture knows.
const std::vector<std::string>& avi_fixture_names();

//! Reads a whole file ("" when it cannot).
std::string read_file_bytes(const std::string& path);
bool write_file_bytes(const std::string& path, const std::string& bytes);
//! The file position of the first chunk or list type `code` (four
//! characters) at or after `from`, found by walking the RIFF tree; -1
//! when there is none. For lists, the position of the 'LIST' header.
long find_chunk(const std::string& bytes, const char* code);
//! A copy of `path` in the test folder with `edit` applied to its bytes.
std::string patched_copy(const std::string& path, const std::string& suffix,
	void (*edit)(std::string& bytes));

//! Runs a command line, returning its standard output; `status` gets the
//! exit status.
std::string run_command(const std::string& command, int* status = nullptr);

//! Little-endian helpers for building and patching files.
void put_u16(std::string& bytes, size_t at, uint32_t value);
void put_u32(std::string& bytes, size_t at, uint32_t value);
uint32_t get_u32(const std::string& bytes, size_t at);

/*! Builds RIFF files: chunks and lists nest by Begin/End; sizes are filled
	in at End unless given. */
class RiffWriter {
public:
	//! Opens a list ("RIFF" or "LIST") of type `type`.
	void					BeginList(const char* id, const char* type);
	void					EndList();
	void					Chunk(const char* id, const std::string& data);
	//! A chunk header with a size of its own (for lies); no data.
	void					RawHeader(const char* id, uint32_t size);
	void					Raw(const std::string& data);
	size_t					Position() const { return fBytes.size(); }
	std::string&			Bytes() { return fBytes; }

	static std::string		U16(uint32_t value);
	static std::string		U32(uint32_t value);
	static std::string		U64(uint64_t value);
	//! An avih block with `usPerFrame`, `flags` and `streams`.
	static std::string		MainHeader(uint32_t usPerFrame, uint32_t flags,
								uint32_t streams, uint32_t width = 16,
								uint32_t height = 16);
	//! A strh block.
	static std::string		StreamHeader(const char* type,
								const char* handler, uint32_t scale,
								uint32_t rate, uint32_t sampleSize);
	//! A 40-byte bitmap information header.
	static std::string		BitmapHeader(int32_t width, int32_t height,
								const char* compression, uint16_t bits = 24);
	//! A wave format block of 16 bytes plus `extra` (with its size word
	//! when `extra` is not empty).
	static std::string		WaveFormat(uint16_t tag, uint16_t channels,
								uint32_t rate, uint32_t avgBytes,
								uint16_t blockAlign, uint16_t bits,
								const std::string& extra = std::string());
	//! An idx1 entry.
	static std::string		IndexEntry(const char* id, uint32_t flags,
								uint32_t offset, uint32_t length);

private:
	std::string				fBytes;
	std::vector<size_t>		fOpen;
};

//! A BPositionIO over a file descriptor, for the reader without the host.
class FileSource : public BPositionIO {
public:
							FileSource(const std::string& path);
							~FileSource();
	bool					IsOpen() const { return fFd >= 0; }
	virtual ssize_t			ReadAt(off_t position, void* buffer, size_t size);
	virtual ssize_t			WriteAt(off_t position, const void* buffer,
								size_t size);
	virtual off_t			Seek(off_t position, uint32 mode);
	virtual off_t			Position() const;
	virtual status_t		GetSize(off_t* size) const;

private:
	int						fFd;
	off_t					fPosition;
};

#endif // AVI_FIXTURES_H
