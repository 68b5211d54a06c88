#pragma once
// A track with a single layout, and its slot in the cloud lap-time record.

#include <string>

struct Maps1TracadoBluePrint {
  std::string nomeMap;
  int indexMap = 0;
};
