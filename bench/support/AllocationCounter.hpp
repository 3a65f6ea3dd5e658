#pragma once

// Every benchmark binary links a replacement of the global operator new that counts heap
// allocations, so a benchmark can report how many a steady-state frame makes (it should be 0).

namespace rr::bench {

// Heap allocations made through operator new since the program started.
long long Allocations();

}  // namespace rr::bench
