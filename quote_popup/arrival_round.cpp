// Sender filtering and the newest-answer rule of one arrival round.
#include "quote_popup/arrival_round.h"

#include <utility>

#include "quote_popup/shown_answer.h"

namespace quote_popup {

bool IsFromPricingServer(const Endpoint& from, const std::optional<Endpoint>& server) {
  return server.has_value() && from == *server;
}

void ArrivalRound::Offer(const Endpoint& from, std::string datagram) {
  ++read_;
  if (IsFromPricingServer(from, server_)) newest_ = std::move(datagram);
}

std::optional<common::Text> ArrivalRound::Shown() const {
  if (!newest_) return std::nullopt;
  return ShownAnswer(*newest_);
}

}  // namespace quote_popup
