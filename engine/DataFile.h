#pragma once
// Reading the game's JSON data, one way for every catalogue:
//
//   ReadJsonFile(file), ParseJson(text, source)
//       the document, or why there is none ("cannot be read", "not valid JSON")
//   ReadDataFile<T>(file, read), ParseData<T>(text, source, read)
//       the document turned into a T by `read`, which gets a DataReader of
//       the whole document; the first fault `read` finds ends the reading and
//       comes back as the result's fault, with the file and the JSON path
//   DataReader
//       typed reads of one JSON value, each fault naming where it is
//
// Loaders throw nothing out: DataReader's faults travel as a DataError from
// the place they are found to ReadData, which is always the loader's own.

#include <cstddef>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "engine/DataResult.h"

namespace engine {

// A fault on its way from a DataReader to ReadData.
struct DataError {
  DataFault fault;
};

class DataReader {
 public:
  DataReader(const nlohmann::json& value, std::string file, std::string path = {})
      : value_(value), file_(std::move(file)), path_(std::move(path)) {}

  // A fault at this value.
  [[nodiscard]] DataFault fault(std::string message) const { return {file_, path_, std::move(message)}; }
  [[noreturn]] void fail(std::string message) const;

  [[nodiscard]] bool has(std::string_view name) const;
  // The member `name` of this object; "missing" when there is none.
  [[nodiscard]] DataReader member(std::string_view name) const;
  [[nodiscard]] DataReader at(std::size_t index) const;
  // Calls visit(name, reader) for each member of this object, in the text's order.
  template <class Visit>
  void forEachMember(Visit&& visit) const {
    expectObject();
    for (const auto& [name, value] : value_.items()) visit(name, DataReader(value, file_, child(name)));
  }

  void expectObject() const;
  // The size of this array, which must hold lo to hi entries.
  [[nodiscard]] std::size_t arraySize(std::size_t lo, std::size_t hi) const;
  [[nodiscard]] double number() const;
  [[nodiscard]] double number(double lo, double hi) const;
  [[nodiscard]] int integer(int lo = std::numeric_limits<int>::min(), int hi = std::numeric_limits<int>::max()) const;
  [[nodiscard]] std::string text() const;
  [[nodiscard]] std::string nonEmptyText() const;
  [[nodiscard]] bool flag() const;

  // Optional members keep the given default when they are absent.
  [[nodiscard]] double number(std::string_view name, double fallback, double lo, double hi) const {
    return has(name) ? member(name).number(lo, hi) : fallback;
  }
  [[nodiscard]] int integer(std::string_view name, int fallback, int lo, int hi) const {
    return has(name) ? member(name).integer(lo, hi) : fallback;
  }

  [[nodiscard]] const nlohmann::json& raw() const { return value_; }
  [[nodiscard]] const std::string& file() const { return file_; }
  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] std::string child(std::string_view name) const;

 private:
  const nlohmann::json& value_;
  std::string file_;
  std::string path_;
};

[[nodiscard]] DataResult<nlohmann::json> ParseJson(std::string_view text, std::string_view source);
// The file is named in faults as `file.string()`.
[[nodiscard]] DataResult<nlohmann::json> ReadJsonFile(const std::filesystem::path& file);

// `read` takes a DataReader of the whole document and returns the T.
template <class T, class Read>
[[nodiscard]] DataResult<T> ReadData(const nlohmann::json& document, std::string_view source, Read&& read) {
  try {
    return {read(DataReader(document, std::string(source))), {}};
  } catch (const DataError& e) {
    return DataResult<T>::Fail(e.fault);
  } catch (const nlohmann::json::exception& e) {
    return DataResult<T>::Fail(DataFault{std::string(source), {}, e.what()});
  }
}

template <class T, class Read>
[[nodiscard]] DataResult<T> ParseData(std::string_view text, std::string_view source, Read&& read) {
  DataResult<nlohmann::json> document = ParseJson(text, source);
  if (!document.ok()) return DataResult<T>::Fail(std::move(document.faults));
  return ReadData<T>(*document.value, source, std::forward<Read>(read));
}

template <class T, class Read>
[[nodiscard]] DataResult<T> ReadDataFile(const std::filesystem::path& file, Read&& read) {
  DataResult<nlohmann::json> document = ReadJsonFile(file);
  if (!document.ok()) return DataResult<T>::Fail(std::move(document.faults));
  return ReadData<T>(*document.value, file.string(), std::forward<Read>(read));
}

}  // namespace engine
