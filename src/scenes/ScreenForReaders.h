#pragma once
#include <cstdint>
#include <string>

namespace vintrel {

class Scene;
class ScreenMapping;

// The screen as the web page's layer for assistive technology takes it, in CSS pixels
// (`cssPerPixel` a window pixel) from the top left: the focused button's id (0: none), and
// everything the screen shows in reading order: each active button ({id, name, on, x, y, w, h}:
// `on` only for a switch), each text that is no button's caption ({id, text, heading, x, y, w, h}:
// its lines joined, `heading` only for a title), and the running board, if any, where its top
// comes ({board: {n, x, y, cell, cells}}: the top left cell's corner, a cell's size, what each cell
// shows row by row from the top left, "" for an empty one). The page names nothing itself.
std::string ScreenForReaders(const Scene& scene, const ScreenMapping& mapping, double cssPerPixel,
                             std::uint64_t focus);

}  // namespace vintrel
