#pragma once
// Reads a fuzzer's input as a stream of small choices. Past the end every read
// gives zero, so any input is a whole program of choices.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class FuzzBytes {
 public:
  FuzzBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  [[nodiscard]] bool empty() const { return at_ >= size_; }
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  // A string of up to `longest` bytes, any bytes.
  std::string text(std::size_t longest) {
    const std::size_t wanted = byte() % (longest + 1);
    const std::size_t length = wanted < size_ - std::min(at_, size_) ? wanted : size_ - std::min(at_, size_);
    std::string out(reinterpret_cast<const char*>(data_ + std::min(at_, size_)), length);
    at_ += length;
    return out;
  }
  // Every byte not read yet.
  std::string rest() {
    const std::size_t from = std::min(at_, size_);
    at_ = size_;
    return {reinterpret_cast<const char*>(data_ + from), size_ - from};
  }
  template <class T>
  T value() {
    unsigned char raw[sizeof(T)] = {};
    for (unsigned char& b : raw) b = byte();
    T out;
    std::memcpy(&out, raw, sizeof(T));
    return out;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};
