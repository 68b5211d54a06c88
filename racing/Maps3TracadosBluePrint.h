#pragma once
// A track with layouts A, B and C, and its slot in the cloud lap-time record.

#include <string>

struct Maps3TracadosBluePrint {
  std::string nomeMap;
  int indexMap = 0;
};
