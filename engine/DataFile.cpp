/*
 * Turns JSON text or files into checked values, with faults that name the source and, for a single
 * value, its path. A reader holds its value by reference; member and at step down and give a new
 * reader with a longer path, so the document must outlive them. A failed check throws DataError,
 * which ReadData catches, while ParseJson and ReadJsonFile return their faults as results.
 */
#include "engine/DataFile.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

std::string Shown(double value) {
  std::ostringstream text;
  // Stream format keeps the bounds in messages short: 0.5 reads as 0.5, where std::to_string would
  // give 0.500000.
  text << value;
  return text.str();
}

}  // namespace

void DataReader::fail(std::string message) const { throw DataError{fault(std::move(message))}; }

std::string DataReader::child(std::string_view name) const {
  std::string out = path_;
  if (!out.empty()) out += '.';
  out += name;
  return out;
}

bool DataReader::has(std::string_view name) const { return value_.is_object() && value_.contains(name); }

DataReader DataReader::member(std::string_view name) const {
  expectObject();
  const auto it = value_.find(name);
  // Thrown directly rather than through fail, so the fault names the absent member's path and not
  // this object's.
  if (it == value_.end()) throw DataError{{file_, child(name), "missing"}};
  return {*it, file_, child(name)};
}

DataReader DataReader::at(std::size_t index) const {
  std::string where = path_;
  where += '[';
  where += std::to_string(index);
  where += ']';
  // An index past the end throws the JSON library's own exception, which ReadData reports without
  // a path; calling arraySize beforehand gives a located fault.
  return {value_.at(index), file_, std::move(where)};
}

void DataReader::expectObject() const {
  if (!value_.is_object()) fail("expected an object");
}

std::size_t DataReader::arraySize(std::size_t lo, std::size_t hi) const {
  if (!value_.is_array()) fail("expected an array");
  if (value_.size() < lo || value_.size() > hi) {
    fail("expected " + std::to_string(lo) + " to " + std::to_string(hi) + " entries, found " +
         std::to_string(value_.size()));
  }
  return value_.size();
}

double DataReader::number() const {
  if (!value_.is_number()) fail("expected a number");
  return value_.get<double>();
}

double DataReader::number(double lo, double hi) const {
  const double v = number();
  // NaN passes both comparisons, so isfinite has to refuse it.
  if (!std::isfinite(v) || v < lo || v > hi) fail("must be between " + Shown(lo) + " and " + Shown(hi));
  return v;
}

int DataReader::integer(int lo, int hi) const {
  // A number written 3.0 is stored as floating point and refused here.
  if (!value_.is_number_integer()) fail("expected an integer");
  // An unsigned value past the signed range reads as negative; it is out of range either way.
  const auto v = value_.is_number_unsigned() && value_.get<unsigned long long>() > std::numeric_limits<int>::max()
                     ? static_cast<long long>(std::numeric_limits<int>::max()) + 1
                     : value_.get<long long>();
  // With lo 1 and hi left open, 0 gives "must be at least 1", while 3000000000 has become
  // 2147483648 above and falls through to the last check.
  if (v < lo && hi == std::numeric_limits<int>::max()) fail("must be at least " + std::to_string(lo));
  if (v > hi && lo == std::numeric_limits<int>::min()) fail("must be at most " + std::to_string(hi));
  if (v < lo || v > hi) fail("must be between " + std::to_string(lo) + " and " + std::to_string(hi));
  return static_cast<int>(v);
}

std::string DataReader::text() const {
  if (!value_.is_string()) fail("expected a string");
  return value_.get<std::string>();
}

std::string DataReader::nonEmptyText() const {
  if (!value_.is_string() || value_.get_ref<const std::string&>().empty()) fail("expected a non-empty string");
  return value_.get<std::string>();
}

bool DataReader::flag() const {
  if (!value_.is_boolean()) fail("expected true or false");
  return value_.get<bool>();
}

DataResult<nlohmann::json> ParseJson(std::string_view text, std::string_view source) {
  try {
    return {nlohmann::json::parse(text), {}};
  } catch (const nlohmann::json::parse_error& e) {
    return DataResult<nlohmann::json>::Fail(
        DataFault{std::string(source), {}, "not valid JSON (near byte " + std::to_string(e.byte) + ")"});
  } catch (const nlohmann::json::out_of_range&) {
    // A number too big for a double (1e999) is thrown as out of range, not as a syntax fault.
    return DataResult<nlohmann::json>::Fail(DataFault{std::string(source), {}, "not valid JSON (a number too large)"});
  }
}

DataResult<nlohmann::json> ReadJsonFile(const std::filesystem::path& file) {
  // Binary mode leaves line ends alone, so the byte number in a syntax fault matches the file.
  std::ifstream in(file, std::ios::binary);
  if (!in) return DataResult<nlohmann::json>::Fail(DataFault{file.string(), {}, "cannot be read"});
  std::ostringstream text;
  text << in.rdbuf();
  return ParseJson(text.str(), file.string());
}

}  // namespace engine
