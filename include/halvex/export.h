#pragma once
// HALVEX_API marks the library's public classes and functions: the library is built with hidden
// symbols, and only what carries this mark is exported from the shared library.

#if defined(_WIN32)
#define HALVEX_API
#else
#define HALVEX_API __attribute__((visibility("default")))
#endif

namespace halvex {
// Library code's access to the implementation a public class keeps behind a pointer.
struct ImplAccess;
} // namespace halvex
