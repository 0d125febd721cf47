// Whether a picture or sound file is whole, walked by its structure before a decoder sees it.
#pragma once

#include <string_view>

// The image decoders cope badly with a file cut short (one of them reads past its buffers), so a
// picture must be whole before it is handed to them: its structure is walked up to its end marker.
// Bytes after the end marker are fine: many programs and cameras leave some there, and the decoders
// stop at the marker. An unreadable file reads as empty and is never whole.
bool jpeg_is_whole(std::string_view bytes);
bool png_is_whole(std::string_view bytes);
// A cut-off sound still loads, as far as it goes; its chunk sizes tell that it is not whole.
bool wav_is_whole(std::string_view bytes);

// The same checks on the file at a path.
bool jpeg_file_is_whole(const char* path);
bool png_file_is_whole(const char* path);
bool wav_file_is_whole(const char* path);
