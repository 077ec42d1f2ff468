#pragma once
// The browser functions of library_web.js, which the build links with --js-library. Strings are
// UTF-8; a length, where given, is in bytes.
extern "C" {

void vw_console_log(const char* text, int length);

// The names after `prefix` of the stored items under it that can be settings keys, one a line (free
// the buffer), the others counted in `skipped`; null when refused.
char* vw_storage_keys(const char* prefix, int* skipped);
// 1 with the item's integer in `value`, 0 when there is no item, 2 when it holds no 32-bit decimal
// integer, -1 when the browser refused.
int vw_storage_get(const char* key, int* value);
// Another tab's changes under `prefix` reach `store` through vintrel_web_storage_changed.
void vw_storage_watch(const char* prefix, void* store);
// 1 when stored, 0 when the browser refused.
int vw_storage_set(const char* key, int value);

// A text item of localStorage: a copy to free, or null when there is none or the browser refuses.
char* vw_text_get(const char* key);
// 1 when stored, 0 when the browser refused.
int vw_text_set(const char* key, const char* text);
void vw_text_remove(const char* key);

// A `vintrel:analytics` event on window: {event: "start", level} or, when `finish`, with
// completed and score.
void vw_analytics_event(const char* level, int finish, int completed, double score);

int vw_is_android();
void vw_open_url(const char* url);
// `notice` comes back through vintrel_web_copied when the text had to be copied instead.
void vw_share(const char* subject, const char* text, void* notice);

// Watches the page's history: popping the game's entry calls vintrel_web_back(input).
void vw_history_install(void* input);
// Whether back has somewhere to go in the game now: the page keeps one history entry while it has.
void vw_history_want(int want);

// Passes the page's input events on to `input` (vintrel_web_touch, _mouse, _key, _blur): touches
// and a mouse press on the canvas, the mouse's moves and release, keys and the loss of focus on
// the window. A touch event's default handling (scrolling, zooming, pull-to-refresh, emulated
// mouse events) is cancelled wherever it can be.
void vw_input_install(void* input, const char* selector);
// A resize of the window calls vintrel_web_resized(loop).
void vw_resize_install(void* loop);
// The element's size in CSS pixels (left as they are when there is no such element).
void vw_element_css_size(const char* selector, double* width, double* height);
// The page's safe-area insets (env(safe-area-inset-*)), CSS pixels.
void vw_safe_insets(double* left, double* top, double* right, double* bottom);
// The canvas's size in pixels.
void vw_canvas_set_size(const char* selector, int width, int height);
// The page's background and the browser bar's colour (theme-color), 0 to 1 each.
void vw_page_color(float r, float g, float b);
// Starts a frame; 1 when the page wants it painted whole.
int vw_canvas_begin(const char* selector);
// Paints only inside these rectangles (x, y, w, h each) until vw_canvas_unclip.
void vw_canvas_clip(const float* rects, int count);
void vw_canvas_unclip();
// The frame is painted in tiles: between vw_tile_begin and vw_tile_end the canvas calls draw
// tile `index`, the window's pixels from (x, y), width x height; then it shows. Tiles from
// `count` on are dropped.
void vw_tile_begin(int index, int x, int y, int width, int height, double cssPerPixel);
void vw_tile_end();
void vw_tiles_keep(int count);
void vw_canvas_fill(float r, float g, float b, float a);
void vw_canvas_rect(float x, float y, float w, float h);
void vw_canvas_circle(float x, float y, float radius);
void vw_canvas_round_rect(float x, float y, float w, float h, float radius);
// Centre x, y of a box w x h (0: no box); align 0 left, 1 centre, 2 right.
void vw_canvas_text(const char* text, int length, float x, float y, float w, float h, float size, int align);

// Layers over the canvas, each one picture that the compositor places. Keys are small whole
// numbers (a double carries them exactly). Between vw_layer_begin and vw_layer_end the canvas
// calls above draw the picture of `key`: width x height pixels showing the window from (x0, y0)
// at `resolution` picture pixels per window pixel.
void vw_layer_begin(double key, int width, int height, float x0, float y0, float resolution);
void vw_layer_end();
// Puts the picture's top left at (x, y) CSS pixels, `scale` CSS pixels per picture pixel, at
// stacking order z.
void vw_layer_place(double key, int z, double x, double y, float scale, float opacity);
// Moves the layer along `frames` logic frames of a track: its x, y (window pixels), scale (window
// pixels per picture pixel) and opacity at this frame and at each of those, four floats a frame;
// `eased`: from the first to the last alone, the transform on cubic-bezier(1/3, y1, 2/3, y2).
void vw_layer_track(double key, int z, const float* keys, int frames, double cssPerPixel, bool eased,
                    float y1, float y2);
// Only the layer's stacking order changes; its track, if any, goes on.
void vw_layer_stack(double key, int z);
void vw_layer_drop(double key);

}  // extern "C"
