#pragma once
#include "platform/services/OsBridge.h"

namespace vintrel {

class Notice;

// Links and sharing in the browser. A store link opens the store app's `market:` page on Android
// and the store's web page (`kStoreWebLink`) everywhere else, in a new tab without an opener.
// Sharing goes through the Web Share API where the browser has it; elsewhere the text is copied
// to the clipboard and `notice` says so.
class WebOsBridge final : public OsBridge {
 public:
  explicit WebOsBridge(Notice& notice) : notice_(notice) {}
  void OpenURL(std::string_view url) override;
  void Share(std::string_view subject, std::string_view text) override;

 private:
  Notice& notice_;
};

}  // namespace vintrel
