// BMessage::PrintToStream: a readable dump of a message, one value a line,
// nested messages indented below the field that holds them.

#include <app/Message.h>

#include <inttypes.h>
#include <stdio.h>
#include <string.h>


namespace {

// So many bytes of a raw value are shown; the size tells the rest.
const size_t kRawBytesShown = 16;


void
PrintIndent(FILE* out, int32 level)
{
	for (int32 i = 0; i < level; i++)
		fputc('\t', out);
}


// A four-character code as 'abcd' when all four are printable.
void
PrintCode(FILE* out, uint32 code)
{
	// Most significant byte first, so code 0x61626364 prints as 'abcd'.
	char chars[4] = { (char)(code >> 24), (char)(code >> 16),
		(char)(code >> 8), (char)code };
	for (char c : chars) {
		// A byte above 0x7e fails this test whether char is signed or not, and one such byte makes
		// the whole code print in hex.
		if (c < 0x20 || c > 0x7e) {
			fprintf(out, "0x%" PRIx32, code);
			return;
		}
	}
	// The precision stops printf at four characters, since chars has no NUL.
	fprintf(out, "'%.4s'", chars);
}


void
PrintQuoted(FILE* out, const char* text, size_t length)
{
	fputc('"', out);
	for (size_t i = 0; i < length; i++) {
		unsigned char c = (unsigned char)text[i];
		switch (c) {
			case '"':
				fputs("\\\"", out);
				break;
			case '\\':
				fputs("\\\\", out);
				break;
			case '\n':
				fputs("\\n", out);
				break;
			case '\t':
				fputs("\\t", out);
				break;
			default:
				// Other control bytes and DEL become \x escapes, while bytes from 0x80 up pass
				// through as they are.
				if (c < 0x20 || c == 0x7f)
					fprintf(out, "\\x%02x", c);
				else
					fputc(c, out);
				break;
		}
	}
	fputc('"', out);
}


template<typename Type>
Type
ValueOf(const void* data)
{
	// memcpy works for data at any alignment.
	Type value;
	memcpy((void*)&value, data, sizeof(Type));
	return value;
}


void PrintMessage(FILE* out, const BMessage& message, int32 level);


void
PrintValue(FILE* out, type_code type, const void* data, size_t size,
	int32 level)
{
	switch (type) {
		case B_STRING_TYPE:
			fputs("string(", out);
			// size - 1 leaves out the terminating NUL; a size of 0 prints empty quotes.
			PrintQuoted(out, (const char*)data, size > 0 ? size - 1 : 0);
			fputs(")", out);
			return;
		case B_INT8_TYPE:
			fprintf(out, "int8(%d)", ValueOf<int8>(data));
			return;
		case B_UINT8_TYPE:
			fprintf(out, "uint8(%u)", ValueOf<uint8>(data));
			return;
		case B_INT16_TYPE:
			fprintf(out, "int16(%d)", ValueOf<int16>(data));
			return;
		case B_UINT16_TYPE:
			fprintf(out, "uint16(%u)", ValueOf<uint16>(data));
			return;
		case B_INT32_TYPE:
			fprintf(out, "int32(%" PRId32 ")", ValueOf<int32>(data));
			return;
		case B_UINT32_TYPE:
			fprintf(out, "uint32(%" PRIu32 ")", ValueOf<uint32>(data));
			return;
		case B_INT64_TYPE:
			fprintf(out, "int64(%" PRId64 ")", ValueOf<int64>(data));
			return;
		case B_UINT64_TYPE:
			fprintf(out, "uint64(%" PRIu64 ")", ValueOf<uint64>(data));
			return;
		case B_BOOL_TYPE:
			fprintf(out, "bool(%s)",
				ValueOf<uint8>(data) != 0 ? "true" : "false");
			return;
		case B_FLOAT_TYPE:
			fprintf(out, "float(%g)", ValueOf<float>(data));
			return;
		case B_DOUBLE_TYPE:
			fprintf(out, "double(%g)", ValueOf<double>(data));
			return;
		case B_RECT_TYPE:
		{
			BRect rect = ValueOf<BRect>(data);
			fprintf(out, "rect(%g, %g, %g, %g)", rect.left, rect.top,
				rect.right, rect.bottom);
			return;
		}
		case B_POINT_TYPE:
		{
			BPoint point = ValueOf<BPoint>(data);
			fprintf(out, "point(%g, %g)", point.x, point.y);
			return;
		}
		case B_RGB_COLOR_TYPE:
		{
			rgb_color color = ValueOf<rgb_color>(data);
			fprintf(out, "color(%u, %u, %u, %u)", color.red, color.green,
				color.blue, color.alpha);
			return;
		}
		case B_POINTER_TYPE:
			fprintf(out, "pointer(%p)", ValueOf<void*>(data));
			return;
		case B_MESSENGER_TYPE:
		{
			const int32* tokens = (const int32*)data;
			fprintf(out, "messenger(team %" PRId32 ", looper %" PRId32
				", handler %" PRId32 ")", ValueOf<int32>(tokens),
				ValueOf<int32>(tokens + 1), ValueOf<int32>(tokens + 2));
			return;
		}
		case B_REF_TYPE:
			fputs("ref(", out);
			PrintQuoted(out, (const char*)data, size > 0 ? size - 1 : 0);
			fputs(")", out);
			return;
		case B_MESSAGE_TYPE:
		{
			// A nested value that fails to unflatten breaks out of the switch and is dumped as raw
			// bytes.
			BMessage nested;
			if (nested.Unflatten((const char*)data, size) == B_OK) {
				// Printed at the field's own level, so its fields go one tab deeper and its
				// closing brace lines up with the field name.
				PrintMessage(out, nested, level);
				return;
			}
			break;
		}
		default:
			break;
	}

	// Shows at most kRawBytesShown bytes in hex, with " ..." when the value is longer.
	fputs("data(", out);
	PrintCode(out, type);
	fprintf(out, ", %zu bytes", size);
	const uint8* bytes = (const uint8*)data;
	for (size_t i = 0; i < size && i < kRawBytesShown; i++)
		fprintf(out, "%s%02x", i == 0 ? ": " : " ", bytes[i]);
	fputs(size > kRawBytesShown ? " ...)" : ")", out);
}


void
PrintMessage(FILE* out, const BMessage& message, int32 level)
{
	fputs("BMessage(", out);
	PrintCode(out, message.what);
	fputs(") {\n", out);

	const char* name;
	type_code type;
	int32 count;
	// The loop stops at the first field index for which GetInfo does not return B_OK.
	for (int32 field = 0; message.GetInfo(B_ANY_TYPE, field, &name, &type,
			&count) == B_OK; field++) {
		for (int32 index = 0; index < count; index++) {
			const void* data;
			ssize_t size;
			if (message.FindData(name, type, index, &data, &size) != B_OK)
				continue;
			PrintIndent(out, level + 1);
			fputs(name, out);
			// Only fields with more than one value get an index after the name, as in name[1].
			if (count > 1)
				fprintf(out, "[%" PRId32 "]", index);
			fputs(" = ", out);
			PrintValue(out, type, data, size, level + 1);
			fputc('\n', out);
		}
	}

	PrintIndent(out, level);
	// No newline follows: PrintMessage's caller ends the line, whether that is PrintValue's caller
	// or PrintToStream.
	fputc('}', out);
}

} // namespace


void
BMessage::PrintToStream() const
{
	PrintMessage(stdout, *this, 0);
	fputc('\n', stdout);
	fflush(stdout);
}
