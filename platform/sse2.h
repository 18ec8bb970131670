// Whether the readers' byte searches may use the SSE2 instructions, which every x86-64
// processor has; elsewhere they search eight bytes at a time in ordinary registers.
// KRESTO_BEZ_SSE2 builds the other way on x86-64 too, so that the tests run it.
#pragma once

#if !defined(KRESTO_BEZ_SSE2) && (defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64))
#define KRESTO_SSE2 1
#include <emmintrin.h>
#else
#define KRESTO_SSE2 0
#endif
