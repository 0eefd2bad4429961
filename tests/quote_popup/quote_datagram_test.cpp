// Requests and answers cross the wire in code page 936, one datagram each.
#include <gtest/gtest.h>

#include <string>

#include "quote_popup/quote_datagram.h"

using namespace quote_popup;

TEST(QuoteDatagram, ChineseRequestAndAnswerRoundTripThroughGbk) {
  const std::u16string request = u"名片|铜版纸300g|2000张|双面";
  const std::string bytes = RequestDatagram(request);
  EXPECT_EQ(bytes.substr(0, 4), "\xc3\xfb\xc6\xac");  // 名片 in GBK, no header before it
  EXPECT_EQ(bytes.back(), '\xe6');                     // no terminator after the last byte of 双面
  EXPECT_EQ(AnswerText(bytes), request);
}

TEST(QuoteDatagram, AnswerIsReadWholeWithLineBreaksAndNulBytes) {
  const std::string datagram("\xb1\xa8\xbc\xdb: 120\xd4\xaa\r\n\0end", 17);
  EXPECT_EQ(AnswerText(datagram), std::u16string(u"报价: 120元\r\n\0end", 14));
  EXPECT_EQ(AnswerText(""), u"");
}
