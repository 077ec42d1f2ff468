/*
 * Passes each line with its byte length, so the view needs no terminating zero.
 */
#include "platform/web/ConsoleLog.h"

#include "platform/web/WebJs.h"

namespace vintrel {

void ConsoleLog::Line(std::string_view text) {
  vw_console_log(text.data(), static_cast<int>(text.size()));
}

}  // namespace vintrel
