#pragma once

namespace korvello::app {

// Windows come and go whole: the splash's picture is let go as the main
// window's pictures are decoded, and each visit builds the sponsorship page
// afresh. By default the C library hands every block of a picture's size
// back to the system when it is freed and maps new pages for the next one,
// which the system then clears one fault at a time, a few microseconds each:
// about three milliseconds of the hand-over. Called first thing, this keeps
// such blocks for the next window instead.
void keepFreedBlocksForTheNextWindow();

} // namespace korvello::app
