#pragma once
// A console command that cannot be done. The console turns it into one line
// starting with "error:" and goes on with the next command.

#include <stdexcept>
#include <string>

class ConsoleError : public std::runtime_error {
 public:
  explicit ConsoleError(const std::string& what) : std::runtime_error(what) {}
};
