/*
 * Gives each sound a fixed lower-case name.
 */
#include "platform/audio/Sound.h"

namespace vintrel {

std::string_view SoundName(Sound sound) {
  switch (sound) {
    case Sound::Move:
      return "move";
    case Sound::Blocked:
      return "blocked";
    case Sound::Point:
      return "point";
    case Sound::End:
      return "end";
    case Sound::Best:
      return "best";
    case Sound::Tap:
      return "tap";
  }
  // Reached only by a value that is none of the enumerators.
  return "";
}

}  // namespace vintrel
