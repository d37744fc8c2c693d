// Compiler hints shared by the core.
#pragma once

// A small function that must be inlined where it is called, also inside
// large functions where the compiler's own estimate would keep a call.
#if defined(__GNUC__) || defined(__clang__)
#define VX_ALWAYS_INLINE [[gnu::always_inline]] inline
#else
#define VX_ALWAYS_INLINE inline
#endif
