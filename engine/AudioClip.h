#pragma once
// A sound asset: its name, its length in seconds and, for the front end that
// plays it for real, the file it comes from (empty when only its length is
// known, as in tests).

#include <string>

#include "engine/Object.h"

namespace engine {

class AudioClip final : public Object {
 public:
  AudioClip(std::string name, float lengthSeconds, std::string file = {});

  [[nodiscard]] const std::string& name() const override { return name_; }
  [[nodiscard]] float length() const { return length_; }
  [[nodiscard]] const std::string& file() const { return file_; }

 private:
  std::string name_;
  float length_;
  std::string file_;
};

}  // namespace engine
