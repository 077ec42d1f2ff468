#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace vintrel {

// A JNI method descriptor taken apart, so the bridge can check a call's arguments before the
// JVM sees them: "(Ljava/lang/String;I)V" has parameters "Ljava/lang/String;" and "I", result "V".
struct MethodSignature {
  std::vector<std::string_view> parameters;
  std::string_view result;
};

// nullopt when `descriptor` is not a well-formed method descriptor. The views point into it.
std::optional<MethodSignature> ParseMethodSignature(std::string_view descriptor);

// An object or array type: what a handle or a string can be passed as.
inline bool IsReferenceType(std::string_view type) {
  return !type.empty() && (type.front() == 'L' || type.front() == '[');
}

}  // namespace vintrel
