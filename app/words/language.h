// Which text file speaks the player's language: chosen from the locale the way gettext chooses.
#pragma once

#include <functional>
#include <string>

// Reads one environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;
// Whether a file can be read.
using FileCheck = std::function<bool(const std::string& path)>;

inline constexpr const char* english_text_file = "pliki/teksty.txt";

// The language list is LANGUAGE (entries separated by colons) unless the locale, the first of LC_ALL,
// LC_MESSAGES and LANG that is set, is C or POSIX; without LANGUAGE it is the locale itself. For each
// entry "pliki/teksty.ll_CC.txt" is tried, then "pliki/teksty.ll.txt", codeset and modifier dropped;
// the first that exists is the answer, and English when none does.
std::string choose_text_file(const EnvironmentLookup& environment, const FileCheck& exists);

// The same choice for this process's environment and files.
std::string chosen_text_file();
