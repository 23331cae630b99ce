#pragma once

#include <QString>

/// Why the platform's loader could not take the library file whole; empty when it can. The loader maps each
/// loadable segment that the file's program headers declare, and where the file ends before a segment does,
/// the first touch of the pages past its end ends the program instead of failing the load. A file that is no
/// ELF file is left to the loader, which refuses it by itself; so is every file where libraries are of
/// another kind.
QString elfFileFault(const QString& path);
