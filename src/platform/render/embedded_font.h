#pragma once
#include <cstddef>

// DejaVu Sans, compiled into the program at build time (cmake/embed_file.cmake).
extern const unsigned char kEmbeddedFont[];
extern const size_t kEmbeddedFontSize;
