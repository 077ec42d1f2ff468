#pragma once
#include <string>
#include <string_view>

#include "platform/services/StoreLinks.h"

namespace vintrel {

// A link only a store app opens (the `market:` scheme).
bool IsStoreAppLink(std::string_view url);

// The one store-link policy of every OS bridge: the link to open for `url`, where
// `storeAppAnswers` says whether a store app takes store app links here. A store app link nobody
// answers becomes the game's page on the store's web site; every other link is opened as it is.
std::string StoreLinkFor(std::string_view url, bool storeAppAnswers);

}  // namespace vintrel
