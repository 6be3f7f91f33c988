#pragma once
// HALVEX_API marks the library's public classes and functions: the library is built with hidden
// symbols, and only what carries this mark is exported from the shared library.

#if defined(_WIN32)
#define HALVEX_API
#else
#define HALVEX_API __attribute__((visibility("default")))
#endif
