/*
 * Logs a listener's failure, testing for a null message first because null cannot be appended to a
 * std::string.
 */
#include "engine/ui/UiEvent.h"

#include <string>

#include "engine/Log.h"

namespace engine::ui_detail {

void ReportListenerFailure(const char* what) {
  Log::Error(what != nullptr ? std::string("UI event listener threw: ") + what
                             : std::string("UI event listener threw an unknown exception"));
}

}  // namespace engine::ui_detail
