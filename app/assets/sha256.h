// SHA-256, the hash that ties a finer picture to the very file it was made from.
#pragma once

#include <string>
#include <string_view>

// The digest of `bytes` as 64 lower-case hexadecimal digits, as coreutils' sha256sum prints it, so a
// player can make and check the records with a standard tool.
std::string sha256_hex(std::string_view bytes);
