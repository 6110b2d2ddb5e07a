#pragma once
// Clears the upper halves of the AVX registers when the processor has them.
//
// A library loaded into the process may leave that state dirty; every SSE instruction
// of the math routines then waits on it, which made the band loops about twenty times
// slower. The loops that call exp/log per band call this first; it costs one
// instruction.
void ClearUpperVectorState();
