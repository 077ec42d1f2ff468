/*
 * Opens links and copies shared text through two replaceable system calls, and turns each outcome
 * into a notice for the player. A failed call also writes SDL's error text to the log and returns
 * early, so the success notice never follows it.
 */
#include "platform/sdl/DesktopOs.h"

#include <SDL.h>

#include "platform/loop/Notice.h"
#include "platform/services/Log.h"
#include "platform/services/StoreLink.h"

namespace vintrel {

std::string ShareText(std::string_view subject, std::string_view text) {
  if (subject.empty()) return std::string(text);
  if (text.empty()) return std::string(subject);
  // Both parts are non-empty here, so the space never leads or trails: "Vintrel" and "look" give
  // "Vintrel look".
  std::string out(subject);
  out += ' ';
  out += text;
  return out;
}

DesktopOs::System DesktopOs::SdlSystem() {
  return {[](const char* url) { return SDL_OpenURL(url); },
          [](const char* text) { return SDL_SetClipboardText(text); }};
}

DesktopOs::DesktopOs(Notice& notice, Log& log, System system)
    : notice_(notice), log_(log), system_(std::move(system)) {}

void DesktopOs::OpenURL(std::string_view url) {
  const std::string link = StoreLinkFor(url, false);  // a desktop has no store app
  if (system_.openUrl(link.c_str()) != 0) {
    log_.Line("cannot open " + link + ": " + SDL_GetError());
    notice_.Show("No browser could be opened. The store page:\n" + link);
    return;
  }
  notice_.Show("Opening in your browser:\n" + link);
}

void DesktopOs::Share(std::string_view subject, std::string_view text) {
  const std::string clip = ShareText(subject, text);
  if (system_.setClipboard(clip.c_str()) != 0) {
    log_.Line(std::string("cannot copy to the clipboard: ") + SDL_GetError());
    // Shows the text without its subject, so the player can still read what was not copied.
    notice_.Show("Could not copy the link:\n" + std::string(text));
    return;
  }
  notice_.Show("Link copied");
}

}  // namespace vintrel
