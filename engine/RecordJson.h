#pragma once
// Record JSON: plain records to compact JSON text and back.
//
// A record is a plain struct with public fields that lists them once, in
// order, with AUTODROMO_RECORD after the fields:
//
//   struct CarData {
//     std::vector<int> potenciaPF;
//     std::vector<float> torquePF;
//     AUTODROMO_RECORD(CarData, potenciaPF, torquePF);
//   };
//
// The macro only writes `static constexpr auto kRecordFields = std::tuple{
// engine::RecordField{"potenciaPF", &CarData::potenciaPF}, ...}`; a record may
// write that tuple by hand when a member's JSON name must differ from its C++
// name.
//
// Fields may be int, float, bool, std::string, std::vector or std::array of
// those, nested records, and vectors or arrays of nested records.
//
// Writing is compact, members in declaration order, floats in their shortest
// single-precision form that reads back to the same float (0.1f is 0.1, 2.0f
// is 2.0; a non-finite float, which JSON cannot hold, is null), strings
// JSON-escaped (an invalid UTF-8 byte becomes U+FFFD so the text always parses).
//
// Reading is lenient, so an older or damaged cloud record still loads what it
// can: a missing member keeps the field's current value, an unknown member is
// ignored, a member of the wrong type keeps the field's value (an int field
// takes a whole float such as 3.0, a float field takes an integer). An array
// field takes the text's array whole; an element of the wrong type is a
// default element (a std::array keeps its elements past the text's length).
// Text that is not a JSON object reads nothing and logs a warning that quotes
// none of the text.

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace engine {

// One field of a record: its JSON member name and the member it reads and writes.
template <typename Record, typename Member>
struct RecordField {
  std::string_view name;
  Member Record::*member;
};
// Spelled out for compilers that do not deduce an aggregate's arguments
// (clang before 17).
template <typename Record, typename Member>
RecordField(std::string_view, Member Record::*) -> RecordField<Record, Member>;

template <typename T>
concept JsonRecord = requires {
  std::tuple_size<std::remove_cvref_t<decltype(T::kRecordFields)>>::value;
};

using RecordJsonDom = nlohmann::json;

// Text writers, shared with the preference store's file.
void AppendJsonString(std::string& out, std::string_view text);
// Whether `text` is well-formed UTF-8 (what AppendJsonString writes unchanged).
[[nodiscard]] bool IsUtf8(std::string_view text);
// The length of the well-formed UTF-8 sequence that starts `text` (1 for an
// ASCII byte), or 0 when the bytes there are none (overlong forms, surrogates
// and code points past U+10FFFF included).
[[nodiscard]] std::size_t Utf8SequenceLength(std::string_view text);
void AppendJsonFloat(std::string& out, float value);
void AppendJsonInt(std::string& out, int value);

// Parses JSON text, false when it is not valid. A number with a fraction or an
// exponent that single precision can hold is stored as the float nearest to
// its text, so a float read from the tree is the float the text names (reading
// it as a double first and then narrowing can round to the neighbouring float).
// With `repeatedKey`, a member name that appears twice in one object fails the
// parse and is stored there (without it the last one wins, as in most readers).
[[nodiscard]] bool ParseJson(std::string_view text, RecordJsonDom& root, std::string* repeatedKey = nullptr);

template <JsonRecord T>
[[nodiscard]] std::string ToJson(const T& record);
template <JsonRecord T>
void AppendJson(std::string& out, const T& record);
// Reads the members the text has into `record`; false (and `record` untouched)
// when the text is not a JSON object.
template <JsonRecord T>
bool FromJsonOverwrite(std::string_view text, T& record);
// A fresh record with the text's members; empty when the text is not a JSON object.
template <JsonRecord T>
[[nodiscard]] std::optional<T> FromJson(std::string_view text);

// ---------------------------------------------------------------------------
// Implementation
// ---------------------------------------------------------------------------

namespace record_json_detail {

template <typename T>
inline constexpr bool kIsVector = false;
template <typename E, typename A>
inline constexpr bool kIsVector<std::vector<E, A>> = true;

template <typename T>
inline constexpr bool kIsArray = false;
template <typename E, std::size_t N>
inline constexpr bool kIsArray<std::array<E, N>> = true;

template <typename T>
inline constexpr bool kUnsupported = false;

// Reading primitives on the parsed tree; each leaves `out` untouched when the
// node has another type.
void Read(const RecordJsonDom& node, int& out);
void Read(const RecordJsonDom& node, float& out);
void Read(const RecordJsonDom& node, bool& out);
void Read(const RecordJsonDom& node, std::string& out);
[[nodiscard]] bool IsObject(const RecordJsonDom& node);
// The member's node, or null when missing.
[[nodiscard]] const RecordJsonDom* FindMember(const RecordJsonDom& object, std::string_view name);
// The element count of an array node, or empty when it is no array.
[[nodiscard]] std::optional<std::size_t> ArraySize(const RecordJsonDom& node);
[[nodiscard]] const RecordJsonDom& ArrayElement(const RecordJsonDom& array, std::size_t index);

using ReadRoot = void (*)(const RecordJsonDom& root, void* record);
// Parses the text and hands the root object to `read`; false when the text is
// not a JSON object.
bool ParseObject(std::string_view text, ReadRoot read, void* record);

template <typename T>
void AppendValue(std::string& out, const T& value);
template <typename T>
void ReadValue(const RecordJsonDom& node, T& target);

template <JsonRecord T>
void AppendRecord(std::string& out, const T& record) {
  out += '{';
  bool first = true;
  std::apply(
      [&](const auto&... field) {
        ((out += first ? "" : ",", first = false, AppendJsonString(out, field.name), out += ':',
          AppendValue(out, record.*(field.member))),
         ...);
      },
      T::kRecordFields);
  out += '}';
}

template <typename T>
void AppendValue(std::string& out, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_same_v<T, int>) {
    AppendJsonInt(out, value);
  } else if constexpr (std::is_same_v<T, float>) {
    AppendJsonFloat(out, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    AppendJsonString(out, value);
  } else if constexpr (kIsVector<T> || kIsArray<T>) {
    out += '[';
    bool first = true;
    // The element type is named so a std::vector<bool> proxy becomes a bool.
    for (auto&& element : value) {
      if (!first) out += ',';
      first = false;
      AppendValue<typename T::value_type>(out, element);
    }
    out += ']';
  } else if constexpr (JsonRecord<T>) {
    AppendRecord(out, value);
  } else {
    static_assert(kUnsupported<T>,
                  "Record JSON fields are int, float, bool, std::string, std::vector or std::array of them, "
                  "or records declared with AUTODROMO_RECORD");
  }
}

template <typename T>
void ReadValue(const RecordJsonDom& node, T& target) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                std::is_same_v<T, std::string>) {
    Read(node, target);
  } else if constexpr (kIsVector<T>) {
    const std::optional<std::size_t> size = ArraySize(node);
    if (!size) return;
    T fresh;
    fresh.reserve(*size);
    for (std::size_t i = 0; i < *size; ++i) {
      typename T::value_type element{};
      ReadValue(ArrayElement(node, i), element);
      fresh.push_back(std::move(element));
    }
    target = std::move(fresh);
  } else if constexpr (kIsArray<T>) {
    const std::optional<std::size_t> size = ArraySize(node);
    if (!size) return;
    for (std::size_t i = 0; i < *size && i < target.size(); ++i) ReadValue(ArrayElement(node, i), target[i]);
  } else if constexpr (JsonRecord<T>) {
    if (!IsObject(node)) return;
    std::apply(
        [&](const auto&... field) {
          (
              [&] {
                if (const RecordJsonDom* member = FindMember(node, field.name)) {
                  ReadValue(*member, target.*(field.member));
                }
              }(),
              ...);
        },
        T::kRecordFields);
  } else {
    static_assert(kUnsupported<T>,
                  "Record JSON fields are int, float, bool, std::string, std::vector or std::array of them, "
                  "or records declared with AUTODROMO_RECORD");
  }
}

}  // namespace record_json_detail

template <JsonRecord T>
void AppendJson(std::string& out, const T& record) {
  record_json_detail::AppendRecord(out, record);
}

template <JsonRecord T>
std::string ToJson(const T& record) {
  std::string out;
  out.reserve(256);
  AppendJson(out, record);
  return out;
}

template <JsonRecord T>
bool FromJsonOverwrite(std::string_view text, T& record) {
  return record_json_detail::ParseObject(
      text,
      [](const RecordJsonDom& root, void* target) { record_json_detail::ReadValue(root, *static_cast<T*>(target)); },
      &record);
}

template <JsonRecord T>
std::optional<T> FromJson(std::string_view text) {
  T record{};
  if (!FromJsonOverwrite(text, record)) return std::nullopt;
  return record;
}

}  // namespace engine

// AUTODROMO_RECORD(Type, field...): declares the record's fields, in order, for
// Record JSON. Write it inside the struct after the fields it names.
#define AUTODROMO_RECORD(Type, ...) \
  static constexpr auto kRecordFields = std::tuple { AUTODROMO_RECORD_FOR_EACH(Type, __VA_ARGS__) }

// The field list is walked by rescanning: each pass expands one more field, and
// the nested AUTODROMO_RECORD_EXPAND levels make 256 passes, so 256 fields.
#define AUTODROMO_RECORD_FIELD(Type, member) \
  ::engine::RecordField { #member, &Type::member }
#define AUTODROMO_RECORD_PARENS ()
#define AUTODROMO_RECORD_EXPAND(...) \
  AUTODROMO_RECORD_EXPAND4(AUTODROMO_RECORD_EXPAND4(AUTODROMO_RECORD_EXPAND4(AUTODROMO_RECORD_EXPAND4(__VA_ARGS__))))
#define AUTODROMO_RECORD_EXPAND4(...) \
  AUTODROMO_RECORD_EXPAND3(AUTODROMO_RECORD_EXPAND3(AUTODROMO_RECORD_EXPAND3(AUTODROMO_RECORD_EXPAND3(__VA_ARGS__))))
#define AUTODROMO_RECORD_EXPAND3(...) \
  AUTODROMO_RECORD_EXPAND2(AUTODROMO_RECORD_EXPAND2(AUTODROMO_RECORD_EXPAND2(AUTODROMO_RECORD_EXPAND2(__VA_ARGS__))))
#define AUTODROMO_RECORD_EXPAND2(...) \
  AUTODROMO_RECORD_EXPAND1(AUTODROMO_RECORD_EXPAND1(AUTODROMO_RECORD_EXPAND1(AUTODROMO_RECORD_EXPAND1(__VA_ARGS__))))
#define AUTODROMO_RECORD_EXPAND1(...) __VA_ARGS__
#define AUTODROMO_RECORD_FOR_EACH(Type, ...) \
  __VA_OPT__(AUTODROMO_RECORD_EXPAND(AUTODROMO_RECORD_FOR_EACH_STEP(Type, __VA_ARGS__)))
#define AUTODROMO_RECORD_FOR_EACH_STEP(Type, member, ...) \
  AUTODROMO_RECORD_FIELD(Type, member)                    \
  __VA_OPT__(, AUTODROMO_RECORD_FOR_EACH_AGAIN AUTODROMO_RECORD_PARENS(Type, __VA_ARGS__))
#define AUTODROMO_RECORD_FOR_EACH_AGAIN() AUTODROMO_RECORD_FOR_EACH_STEP
