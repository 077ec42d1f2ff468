/*
 * Takes a JNI method descriptor apart in one pass from left to right, copying no text.
 * ParseMethodSignature asks FieldTypeLength how long the type at the front is and cuts that much
 * off, until ')' leaves the result type. One malformed type rejects the whole descriptor.
 */
#include "platform/android/JniSignature.h"

#include <cstddef>

namespace vintrel {

namespace {

// Length of the field type at the start of `text`, or 0 when there is none.
std::size_t FieldTypeLength(std::string_view text) {
  std::size_t dims = 0;
  while (dims < text.size() && text[dims] == '[') ++dims;
  // Brackets with no element type after them, as in "[[", are no type; "[[I" has dims 2 and length
  // 3.
  if (dims == text.size()) return 0;
  switch (text[dims]) {
    case 'B':
    case 'C':
    case 'D':
    case 'F':
    case 'I':
    case 'J':
    case 'S':
    case 'Z':
      return dims + 1;
    case 'L': {
      const std::size_t end = text.find(';', dims);
      // A class name is never empty and never holds '.', '(' or ')'.
      if (end == std::string_view::npos || end == dims + 1) return 0;
      if (text.substr(dims + 1, end - dims - 1).find_first_of(".()[") != std::string_view::npos) return 0;
      return end + 1;
    }
    default:
      return 0;
  }
}

}  // namespace

std::optional<MethodSignature> ParseMethodSignature(std::string_view descriptor) {
  if (descriptor.empty() || descriptor.front() != '(') return std::nullopt;
  MethodSignature signature;
  std::string_view rest = descriptor.substr(1);
  while (!rest.empty() && rest.front() != ')') {
    const std::size_t length = FieldTypeLength(rest);
    if (length == 0) return std::nullopt;
    signature.parameters.push_back(rest.substr(0, length));
    rest.remove_prefix(length);
  }
  if (rest.empty()) return std::nullopt;
  rest.remove_prefix(1);
  // "V" is accepted only here, as a result. Comparing lengths rejects trailing text: "II" measures
  // 1 of 2.
  if (rest.empty() || (rest != "V" && FieldTypeLength(rest) != rest.size())) return std::nullopt;
  signature.result = rest;
  return signature;
}

}  // namespace vintrel
