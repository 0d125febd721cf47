// The slots of a spoken sentence, {1} to {4}: the game and the tool that writes the spoken files check
// every translation by this one rule.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// The slots a line uses, sorted, each as often as it appears.
inline std::string spoken_slots(std::string_view line) {
  std::string found;
  for (size_t i = 0; i + 2 < line.size(); ++i)
    if (line[i] == '{' && line[i + 2] == '}' && line[i + 1] >= '1' && line[i + 1] <= '4') found += line[i + 1];
  std::sort(found.begin(), found.end());
  return found;
}
