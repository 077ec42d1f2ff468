#pragma once
#include <string_view>

namespace vintrel {

class AndroidBridge;

// Hands `subject` and `body` to the Android share sheet: an ACTION_SEND intent of type text/plain
// wrapped in a chooser titled "Share Via", started from the current activity.
void SendShareIntent(AndroidBridge& bridge, std::string_view subject, std::string_view body);

}  // namespace vintrel
