// Walking JPEG, PNG and WAV files by their structure, so that a file cut short never reaches a decoder.
#include "app/assets/file_checks.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The whole of a file; an unreadable one reads as empty and fails every check.
std::string file_contents(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

unsigned byte_at(std::string_view bytes, size_t at) { return static_cast<unsigned char>(bytes[at]); }

unsigned big_endian(std::string_view bytes, size_t at, int count) {
  unsigned value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | byte_at(bytes, at + static_cast<size_t>(i));
  return value;
}

uint32_t little_endian(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | byte_at(bytes, at + static_cast<size_t>(i));
  return value;
}

}  // namespace

// A JPEG is whole when its segments and the coded data between them run up to the end-of-image marker.
bool jpeg_is_whole(std::string_view bytes) {
  const size_t size = bytes.size();
  if (size < 4 || byte_at(bytes, 0) != 0xFF || byte_at(bytes, 1) != 0xD8) return false;
  size_t at = 2;
  while (at + 2 <= size) {
    if (byte_at(bytes, at) != 0xFF) return false;
    const unsigned marker = byte_at(bytes, at + 1);
    at += 2;
    if (marker == 0xFF) {  // a fill byte before the marker
      --at;
      continue;
    }
    if (marker == 0xD9) return true;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // markers without a segment
    if (at + 2 > size) return false;
    const size_t length = big_endian(bytes, at, 2);
    if (length < 2 || at + length > size) return false;
    at += length;
    if (marker != 0xDA) continue;
    // Coded data after a start of scan: a 0xFF in it is followed by 0 or a restart marker, or it
    // begins the next marker.
    while (at + 1 < size) {
      const unsigned next = byte_at(bytes, at + 1);
      if (byte_at(bytes, at) == 0xFF && next != 0 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) break;
      ++at;
    }
  }
  return false;
}

// A PNG is whole when its chunks, each as long as it says, run up to the end chunk.
bool png_is_whole(std::string_view bytes) {
  if (bytes.substr(0, 8) != std::string_view("\x89PNG\r\n\x1A\n", 8)) return false;
  size_t at = 8;
  while (at + 12 <= bytes.size()) {
    const size_t length = big_endian(bytes, at, 4);
    if (length > bytes.size() - at - 12) return false;
    if (bytes.substr(at + 4, 4) == "IEND") return true;
    at += 12 + length;
  }
  return false;
}

// A WAV is whole when its chunks, each as long as it says, run up to a data chunk that holds sound.
bool wav_is_whole(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return false;
  const uint64_t size = bytes.size();
  uint64_t at = 12;
  while (at + 8 <= size) {
    const uint64_t length = little_endian(bytes, at + 4);
    if (at + 8 + length > size) return false;
    if (bytes.substr(at, 4) == "data") return length > 0;
    at += 8 + length + (length & 1);
  }
  return false;
}

bool jpeg_file_is_whole(const char* path) { return jpeg_is_whole(file_contents(path)); }
bool png_file_is_whole(const char* path) { return png_is_whole(file_contents(path)); }
bool wav_file_is_whole(const char* path) { return wav_is_whole(file_contents(path)); }
