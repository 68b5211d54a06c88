#pragma once
// A console command that cannot be done. The console turns it into one line
// starting with "error:" and goes on with the next command.

#include <stdexcept>
#include <string>

#include "app/ConsoleLine.h"

// The message is made printable at once: what() is a C string, so a NUL from
// the input would otherwise end it there.
class ConsoleError : public std::runtime_error {
 public:
  explicit ConsoleError(const std::string& what) : std::runtime_error(PrintableLine(what)) {}
};
