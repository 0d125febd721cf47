// The game's languages as the tests switch to them: each one's text file among the built assets.
#pragma once

#include <string>

// The text file of a language ("en", "de", ...) among the built assets.
std::string text_file_of(const std::string& code);

// The shown lines and the spoken words of a language, as the game takes them from its text file.
void use_language(const std::string& code);
