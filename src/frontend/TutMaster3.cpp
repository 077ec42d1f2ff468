/*
 * Leads through a two-page tutorial: the first press of the button swaps the pages and relabels
 * the button, the second leaves for the menu, and Isnext remembers which press comes next.
 */
#include "frontend/TutMaster3.h"

#include "platform/engine/Engine.h"
#include "platform/services/Log.h"

namespace vintrel {

void TutMaster3::Start() {
  Isnext = false;
  if (Scene2) Scene2->SetActive(false);
}

void TutMaster3::NextScene() {
  if (!Isnext) {
    if (nextBt != nullptr) {
      if (auto* caption = nextBt->gameObject()->GetComponentInChildren<ScreenText>()) caption->text = "OK";
    }
    if (Scene1) Scene1->SetActive(false);
    if (Scene2) Scene2->SetActive(true);
    Isnext = true;
    services().log.Line(Isnext ? "true" : "false");
  } else {
    services().log.Line(Isnext ? "true" : "false");
    LoadScene("Menu");
  }
}

}  // namespace vintrel
