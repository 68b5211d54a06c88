#pragma once
// Uploads held back for want of a login, sent in order after the next login
// of the same run (one list per engine, so a new run starts with none).

#include <functional>
#include <vector>

struct PendingUploads {
  std::vector<std::function<void()>> due;
};
