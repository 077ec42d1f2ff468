/*
 * Chooses the store link by a case-sensitive test of the link's first characters.
 */
#include "platform/services/StoreLink.h"

namespace vintrel {

bool IsStoreAppLink(std::string_view url) {
  return url.starts_with("market:");
}

std::string StoreLinkFor(std::string_view url, bool storeAppAnswers) {
  if (!storeAppAnswers && IsStoreAppLink(url)) return kStoreWebLink;
  return std::string(url);
}

}  // namespace vintrel
