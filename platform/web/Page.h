#pragma once
// The page the program runs in, as the binding reaches it: the functions of
// page.js, each one step on the page's elements, canvases or clock. Windows
// are numbered by the binding; lengths are CSS pixels unless a name says
// device pixels; strings are UTF-8 and end in a zero byte.

#include <cstdint>

extern "C" {

// The viewport, the one monitor: its CSS width and height (fractions of a
// CSS pixel at a fractional device pixel ratio) and the device pixel ratio.
void page_viewport(double* fields);
double page_devicePixelRatio();
// The page's events reach the program from now on, once it has a window:
// resizes, zooms and keys that came before found nothing to act on.
void page_listen();

// A window's element (div.korvello-window, hidden) with its client canvas
// and, for a framed window, a canvas for the frame beneath.
void page_createWindow(int window, const char* form, const char* title, int framed);
void page_destroyWindow(int window);
// The element's outer rectangle in the viewport and the client canvas's
// place in it, all device pixels; a canvas's CSS size is its device size
// over the device pixel ratio. The window is drawn at `dpi`: its mirror's
// places, pixels at 96 dpi, are scaled to match.
void page_placeWindow(int window, int left, int top, int clientLeft, int clientTop, int clientWidth,
                      int clientHeight, int outerWidth, int outerHeight, int dpi);
void page_showWindow(int window, int shown);
// Minimized: folded to a button at the page's bottom that restores it.
void page_minimizeWindow(int window, int minimized);
// Above every other window.
void page_raiseWindow(int window);
// The pointer's shape over the client area: the pointing hand, or the arrow.
void page_setCursor(int window, int hand);

// Painting on one canvas of a window: 0 the client area, 1 the frame.
void page_beginPaint(int window, int canvas);
// `count` filled rectangles in turn, each five ints: x, y, width, height
// and the colour as 0xRRGGBB.
void page_fills(const int* fills, int count);
// One-pixel dots in one colour, `count` of them, each an x then a y.
void page_dots(const int* points, int count, int red, int green, int blue);
// Of `width` x `height` 0xAABBGGRR words (RGBA bytes) whose first lies at
// the device point x, y, copies the part at partX, partY, partWidth x
// partHeight.
void page_putPixelsPart(const std::uint32_t* pixels, int width, int height, int x, int y, int partX, int partY,
                        int partWidth, int partHeight);
// Reads `width` x `height` such words from the device point x, y.
void page_getPixels(std::uint32_t* pixels, int x, int y, int width, int height);
// One line of text, its line box's top-left at x, y, its baseline `baseline`
// device pixels below that (the web font's tables), cut off at the clip; a
// turned run reads from top to bottom.
void page_text(const char* text, const char* family, double pixels, int bold, int baseline, int red, int green,
               int blue, int x, int y, int clipX, int clipY, int clipWidth, int clipHeight, int turned);
// The same line drawn once on a plain ground (0xRRGGBB) in an image of the
// page the size of its ink box (page_textInk), which lies at left, top from
// the line box's top-left; its number for page_drawImage.
int page_textImage(const char* text, const char* family, double pixels, int bold, int baseline, int red, int green,
                   int blue, int turned, int ground, int left, int top, int width, int height);
// Makes an image of the page from `width` x `height` words as
// page_putPixelsPart takes them; its number for page_drawImage.
int page_makeImage(const std::uint32_t* pixels, int width, int height);
// Copies the part of an image at x, y, `width` x `height`, to the device
// point left, top, pixel for pixel.
void page_drawImage(int image, int x, int y, int width, int height, int left, int top);
// The image is not drawn again: the page lets it go.
void page_forgetImage(int image);
// The program's icon, `size` device pixels square; 0 while its file has not
// arrived (korvello_iconArrived tells when it does).
int page_icon(int x, int y, int size);

// Device pixels a run takes at the size given in the web font of that
// family, as the browser draws it: for a run with a character the font
// lacks, which the browser draws in another face.
double page_textAdvance(const char* family, double pixels, int bold, const char* text);
// Where a line of text inks, from its line box's top-left, its baseline
// `baseline` below that, smoothed edges included: along the line from, to,
// then across it from, to (four ints, device pixels).
void page_textInk(const char* family, double pixels, int bold, int baseline, const char* text, int* extent);

// Reading the site's files (SiteReads.h): the file at `path`, exactly
// `length` bytes, is read and handed to korvello_fileArrived, which says
// whether it is the build's; korvello_fileFailed tells of one that did not
// come (missing, cut, longer, stalled). A picture the launch has read
// already is taken from it. A font the program takes is added to the page's
// faces, and korvello_fontArrived tells once it is ready; an icon likewise
// (korvello_iconArrived).
void page_readPicture(const char* path, int length, const char* name);
void page_readFont(const char* path, int length, const char* family, int bold);
void page_readIcon(const char* path, int length, int size);
// Tells the user, once, that some of "pictures", "fonts" or "icons" did not
// load (KorvelloFiles.tell).
void page_tell(const char* what);
// Every file has come or failed: the page may keep the site for offline use.
void page_allRead();

// The accessibility mirror of a window, changed only where its tree did.
// page_mirrorRemove takes a key's element from a screen reader, with what
// lies in it; page_mirrorNode gives it back. page_mirrorNode
// makes or updates a key's element and puts it in its parent's (an empty
// key: the window's root lies in the mirror itself) before its next
// sibling's (an empty key: last); x, y are in the window's client area. A
// pressable node's element acts like a click when a screen reader presses
// it. The root's element holds the page's focus while it is in the window,
// and points a screen reader at the element of the node with the keyboard
// (page_mirrorFocus; an empty key for none).
void page_mirrorRemove(int window, const char* key);
void page_mirrorNode(int window, const char* key, const char* parent, const char* next, const char* role,
                     const char* name, const char* description, int selected, int focusable, int pressable, int x,
                     int y, int width, int height);
void page_mirrorFocus(int window, const char* focusedKey);

// The browser's short time and date formats of the user's language.
void page_formatTime(int hour, int minute, char* text, int capacity);
void page_formatDate(int year, int month, int day, char* text, int capacity);
// The local time: year, month (1-12), day, hour, minute, second, millisecond.
void page_now(int* fields);

// The splash has been painted: the start-up window is on the screen, and
// the launch's own drawing of it (launch.js) goes in the same task. Once the
// browser has shown the frame, korvello_startUpShown says so.
void page_started();
// The run has ended: the page says so and offers to start again.
void page_ended();
}
