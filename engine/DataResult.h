#pragma once
// What reading a piece of the game's data gives: the value, or the faults
// that kept it from being read, each naming the file and the place in it.
// Bad data never throws out of a loader and never crashes the game; the
// caller logs the faults and carries on with a safe value.
//
// A value may come with faults too: a loader that can leave out one bad
// entry and keep the rest says which entries it left out.
//
// Header only and made of the standard library alone, so the pure layers
// (the simulation) give their own faults in the same form without linking
// the engine.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct DataFault {
  std::string file;     // the file or text, as messages name it ("cars.json"); may be empty
  std::string path;     // the place in it: a JSON path ("layouts[0].path[2]"); empty for the whole
  std::string message;  // what is wrong there

  // "file: path: message", leaving out the parts that are empty.
  [[nodiscard]] std::string text() const {
    std::string out;
    for (const std::string* part : {&file, &path}) {
      if (part->empty()) continue;
      out += *part;
      out += ": ";
    }
    out += message;
    return out;
  }
  friend bool operator==(const DataFault&, const DataFault&) = default;
};

template <class T>
struct DataResult {
  std::optional<T> value;
  std::vector<DataFault> faults;  // why there is no value; beside a value, what was left out of it

  [[nodiscard]] bool ok() const { return value.has_value(); }
  // Every fault's text, "; " between them; empty when there is none.
  [[nodiscard]] std::string error() const {
    std::string out;
    for (const DataFault& fault : faults) {
      if (!out.empty()) out += "; ";
      out += fault.text();
    }
    return out;
  }

  [[nodiscard]] static DataResult Fail(DataFault fault) { return {std::nullopt, {std::move(fault)}}; }
  [[nodiscard]] static DataResult Fail(std::vector<DataFault> faults) { return {std::nullopt, std::move(faults)}; }
};

}  // namespace engine
