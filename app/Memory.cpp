#include "app/Memory.h"

#include <malloc.h>

namespace korvello::app {

void keepFreedBlocksForTheNextWindow()
{
    // Bytes. The largest picture a window decodes is under half a megabyte,
    // and no window holds more than a few megabytes at once.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
}

} // namespace korvello::app
