/*
 * Builds SDL events for the desktop input tests. Each builder starts from a zeroed SDL_Event and
 * fills in what its kind of event needs, so fields it leaves out, such as the timestamp and the
 * window id, stay 0.
 */
#pragma once
#include <SDL.h>

namespace vintrel::testing {

// SDL events as the system would send them, for the tests that push them through the real queue.
inline SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.state = type == SDL_KEYUP ? SDL_RELEASED : SDL_PRESSED;
  e.key.keysym.sym = key;
  return e;
}

inline SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The mask says which buttons are held during the move: the left one by default, as in a drag, and
// 0 for hovering.
inline SDL_Event MouseMotion(int x, int y, Uint32 which = 0, Uint32 buttons = SDL_BUTTON_LMASK) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.state = buttons;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Positions are fractions of the window from the top left, not pixels; different finger ids keep
// simultaneous touches apart.
inline SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.type = type;
  e.tfinger.touchId = 3;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.pressure = 1;
  return e;
}

inline SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

}  // namespace vintrel::testing
