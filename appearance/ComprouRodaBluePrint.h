#pragma once
// One slider position of a wheel shop: whether the wheel is owned for the car
// on show, its code (the car's name followed by it is the ownership key) and
// its identifier (its index in its wheel catalogue and in the paint shop's
// wheel tables; the same number as its slider position).

#include <string>

struct ComprouRodaBluePrint {
  bool isComprouRoda = false;
  std::string compradoSigla;
  int rodaIdentifierNuvem = 0;
};
