#pragma once
// Forced inlining and unreachable-code markers for the hot paths (the
// interpreter, the call path): the run loop is one large function, in which
// the compiler would otherwise stop inlining small helpers.
#if defined(__GNUC__)
#define KORV_ALWAYS_INLINE [[gnu::always_inline]] inline
#define KORV_UNREACHABLE __builtin_unreachable()
#elif defined(_MSC_VER)
#define KORV_ALWAYS_INLINE __forceinline
#define KORV_UNREACHABLE __assume(0)
#else
#define KORV_ALWAYS_INLINE inline
#define KORV_UNREACHABLE
#endif
