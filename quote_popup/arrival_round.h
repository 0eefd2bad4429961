// One round of the quote window's arrival handler: which datagrams it reads,
// which of them are answers, and which answer it shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/text.h"

namespace quote_popup {

// An IPv4 address and UDP port, both in host byte order.
struct Endpoint {
  uint32_t address = 0;
  uint16_t port = 0;
  bool operator==(const Endpoint& other) const { return address == other.address && port == other.port; }
  bool operator!=(const Endpoint& other) const { return !(*this == other); }
};

// Whether a datagram from `from` is an answer: only the pricing server that
// IntSock named (its address as resolved, and its port) answers; with no
// server known, nothing is an answer.
bool IsFromPricingServer(const Endpoint& from, const std::optional<Endpoint>& server);

// The most datagrams one round reads before it lets the host's loop run again.
inline constexpr int kDatagramsPerRound = 32;

// Collects the datagrams of one round, keeping the newest answer.
class ArrivalRound {
 public:
  explicit ArrivalRound(std::optional<Endpoint> server) : server_(server) {}

  // Whether the round may read another datagram.
  bool MayRead() const { return read_ < kDatagramsPerRound; }
  // The round stopped at its bound: more datagrams may be waiting.
  bool Full() const { return !MayRead(); }

  // A datagram read from `from`; an answer replaces the one kept before it,
  // anything else is dropped.
  void Offer(const Endpoint& from, std::string datagram);

  // The text to show for the newest answer of the round, if there was one.
  std::optional<common::Text> Shown() const;

 private:
  std::optional<Endpoint> server_;
  int read_ = 0;
  std::optional<std::string> newest_;
};

}  // namespace quote_popup
