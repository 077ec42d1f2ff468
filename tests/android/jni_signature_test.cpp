/*
 * Pins down how a JNI method descriptor is split into parameter types and a result, and which
 * strings are refused. The tables go through ParseMethodSignature one entry at a time, with the
 * descriptor as the trace, so a failure names its input. IsReferenceType is tested separately on
 * single type descriptors.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/android/JniSignature.h"

namespace vintrel {
namespace {

struct SignatureCase {
  std::string_view descriptor;
  std::vector<std::string_view> parameters;
  std::string_view result;
};

TEST(JniSignature, MethodDescriptorsComeApart) {
  // Brackets stay with their element type: "(IJ[I[[Ljava/lang/Object;Z)[B" gives five parameters,
  // the fourth being "[[Ljava/lang/Object;".
  const std::vector<SignatureCase> cases{
      {"()V", {}, "V"},
      {"(Ljava/lang/String;)Landroid/content/Intent;", {"Ljava/lang/String;"}, "Landroid/content/Intent;"},
      {"(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;",
       {"Landroid/content/Intent;", "Ljava/lang/CharSequence;"},
       "Landroid/content/Intent;"},
      {"(IJ[I[[Ljava/lang/Object;Z)[B", {"I", "J", "[I", "[[Ljava/lang/Object;", "Z"}, "[B"},
      {"(Lvintrel/Outer$Inner;)I", {"Lvintrel/Outer$Inner;"}, "I"},
  };
  for (const SignatureCase& c : cases) {
    SCOPED_TRACE(c.descriptor);
    const auto parsed = ParseMethodSignature(c.descriptor);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->parameters, c.parameters);
    EXPECT_EQ(parsed->result, c.result);
  }
}

// V counts only as a result, so "(V)V" and "()[V" fail, and nothing may follow the result, as in
// "()VV".
TEST(JniSignature, MalformedDescriptorsAreRefused) {
  for (std::string_view descriptor :
       {"", "V", "()", "(", "(V)V", "(Ljava/lang/String)V", "(L;)V", "(X)V", "([)V", "()VV",
        "()Ljava/lang/String", "(Ljava.lang.String;)V", "()[V", "(I)V trailing", "Ljava/lang/String;"}) {
    SCOPED_TRACE(descriptor);
    EXPECT_FALSE(ParseMethodSignature(descriptor).has_value());
  }
}

TEST(JniSignature, ReferenceTypesAreObjectsAndArrays) {
  EXPECT_TRUE(IsReferenceType("Ljava/lang/String;"));
  EXPECT_TRUE(IsReferenceType("[I"));
  EXPECT_FALSE(IsReferenceType("I"));
  EXPECT_FALSE(IsReferenceType("V"));
  EXPECT_FALSE(IsReferenceType(""));
}

}  // namespace
}  // namespace vintrel
