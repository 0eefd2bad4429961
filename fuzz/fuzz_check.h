// What the harnesses share: an invariant check that stops the run with a
// message (libFuzzer then keeps the input), and the input as text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#define FUZZ_CHECK(condition)                                                      \
  do {                                                                             \
    if (!(condition)) {                                                            \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                \
    }                                                                              \
  } while (0)

inline std::string_view InputBytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
