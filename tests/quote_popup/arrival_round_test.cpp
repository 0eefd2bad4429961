// Which datagrams the quote window shows: only the pricing server's, the
// newest of a round, cut to the length a quote can need, a bounded number
// read per round.
#include <gtest/gtest.h>

#include <string>

#include "quote_popup/arrival_round.h"
#include "quote_popup/quote_datagram.h"
#include "quote_popup/shown_answer.h"

using namespace quote_popup;

namespace {

constexpr uint32_t Loopback(uint8_t last) { return 0x7F000000u | last; }
const Endpoint kServer{Loopback(1), 5000};

}  // namespace

TEST(ArrivalRound, OnlyTheServersAddressAndPortTogetherAreAnAnswer) {
  struct Case {
    const char* sender;
    Endpoint from;
    bool answer;
  } cases[] = {
      {"the server", {Loopback(1), 5000}, true},
      {"another port of the server's host", {Loopback(1), 5001}, false},
      {"another address with the server's port", {Loopback(2), 5000}, false},
      {"a third address with the server's port", {Loopback(3), 5000}, false},
      {"the unspecified address", {0, 5000}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsFromPricingServer(c.from, kServer), c.answer) << c.sender;
  // A server name that did not resolve: nothing is an answer.
  EXPECT_FALSE(IsFromPricingServer(kServer, std::nullopt));
}

TEST(ArrivalRound, ShowsTheNewestAnswerAndDropsWhatOthersSent) {
  ArrivalRound round(kServer);
  round.Offer(kServer, RequestDatagram(u"旧报价"));
  round.Offer({Loopback(1), 5001}, RequestDatagram(u"伪造报价：名片 2000张 ￥2.00"));
  round.Offer(kServer, RequestDatagram(u"报价：名片 2000张 ￥180.00"));
  round.Offer({Loopback(2), 5000}, RequestDatagram(u"伪造报价"));
  ASSERT_TRUE(round.Shown().has_value());
  EXPECT_EQ(*round.Shown(), u"报价：名片 2000张 ￥180.00");

  ArrivalRound spoofed_only(kServer);
  spoofed_only.Offer({Loopback(3), 5000}, RequestDatagram(u"伪造报价"));
  EXPECT_FALSE(spoofed_only.Shown().has_value());

  ArrivalRound no_server(std::nullopt);
  no_server.Offer(kServer, RequestDatagram(u"报价"));
  EXPECT_FALSE(no_server.Shown().has_value());

  // An empty answer is an answer: it empties Text1.
  ArrivalRound empty(kServer);
  empty.Offer(kServer, "");
  ASSERT_TRUE(empty.Shown().has_value());
  EXPECT_EQ(*empty.Shown(), u"");
}

TEST(ArrivalRound, ReadsABoundedNumberOfDatagramsWhateverTheirSender) {
  ArrivalRound round(kServer);
  for (int i = 0; i < kDatagramsPerRound; ++i) {
    EXPECT_TRUE(round.MayRead()) << i;
    EXPECT_FALSE(round.Full()) << i;
    round.Offer(i % 2 ? kServer : Endpoint{Loopback(2), 5000}, "answer " + std::to_string(i));
  }
  EXPECT_FALSE(round.MayRead());
  EXPECT_TRUE(round.Full());
  EXPECT_EQ(*round.Shown(), u"answer " + common::Text(u"31"));
}

TEST(ShownAnswer, CutsTheLargestDatagramToTheFirstCharactersOfItsText) {
  const size_t kLargest = 65507;
  std::string latin, gbk, offset_gbk, undecodable;
  for (size_t i = 0; latin.size() < kLargest; ++i) latin += static_cast<char>('a' + i % 26);
  while (gbk.size() + 2 <= kLargest) gbk += "\xb1\xa8";  // 报
  gbk += 'z';
  offset_gbk = "x" + gbk.substr(0, kLargest - 1);  // the two-byte characters start at an odd byte
  for (size_t i = 0; undecodable.size() < kLargest; ++i) undecodable += i % 3 ? '\x81' : 'q';  // lone lead bytes
  struct Case {
    const char* name;
    std::string datagram;
  } cases[] = {
      {"Latin letters", latin},
      {"GBK characters", gbk},
      {"GBK characters after one Latin letter", offset_gbk},
      {"undecodable bytes", undecodable},
      {"exactly the limit", latin.substr(0, kShownAnswerLimit)},
      {"one over the limit", latin.substr(0, kShownAnswerLimit + 1)},
      {"a short quote", RequestDatagram(u"报价：名片 2000张\r\n合计 ￥180.00")},
      {"an empty datagram", ""},
  };
  for (const Case& c : cases) {
    const common::Text whole = AnswerText(c.datagram);
    const common::Text shown = ShownAnswer(c.datagram);
    EXPECT_EQ(shown.size(), std::min(whole.size(), kShownAnswerLimit)) << c.name;
    EXPECT_EQ(shown, whole.substr(0, kShownAnswerLimit)) << c.name;
  }
}
