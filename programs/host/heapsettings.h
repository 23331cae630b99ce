#pragma once

/// Keeps the memory of freed images in the process. Each inspection allocates and frees images of some
/// megabytes; the C library would otherwise hand that memory back to the system after each one and have
/// the next one's pages faulted in and cleared afresh, which costs more than copying the images.
void keepFreedImageMemory();
