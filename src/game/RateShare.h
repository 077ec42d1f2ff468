#pragma once
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/services/StoreLinks.h"

namespace vintrel {

// Opens the game's store page and shares its link.
class RateShare final : public BehaviourBase<RateShare> {
 private:
  std::string subject = "Vintrel!";
  std::string body = kStoreWebLink;

 public:
  void RateUs();
  void OnAndroidTextSharingClick();
  void OniOSTextSharingClick() {}

 private:
  Routine ShareAndroidText();
};

}  // namespace vintrel
