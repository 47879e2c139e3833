#pragma once
// `ENGINE_EVERY_FRAME` marks a function that every frame runs, even one with nothing to do: the
// loop's phases and the state each phase looks at. The compiler gathers such functions in one
// place in the binary, so a frame that follows an idle wait, when its code has left the caches,
// reads a few pages of code rather than one or two per subsystem.
#if defined(__GNUC__) || defined(__clang__)
#define ENGINE_EVERY_FRAME [[gnu::hot]]
#else
#define ENGINE_EVERY_FRAME
#endif
