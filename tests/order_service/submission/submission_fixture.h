// The order database of the submission tests: a small print works with
// customers on two levels, a new customer, the anonymous customer and the
// four card price tables with figures that tell every table apart.
#pragma once

#include <map>
#include <vector>

#include "tests/order_service/service_db.h"

namespace order_service {

// The arguments of one WStoudiEX call, defaulting to a plain business-card
// order of 30 boxes for customer AB.
struct Submit {
  Text Codes = u"AB1001";
  Text fnames = u"名片 90x54";
  Text AB = u"单面";
  Text FM = u"无";
  Text Heshu = u"30";
  Text ks = u"1";
  Text ZW = u"1";
  Text Notes = u"";
  Text RePr = u"";
  Text BarCodes = u"";
  Text ProTYPE = u"名片";
  bool LockPrice = false;
  Text HJGx = u"";
  float Mony = 0;
  Text WAIX = u"";
  float Tones = 0;
  bool JISHUAN = false;
  float CHENBEN = 0;
};

class SubmissionDb : public ServiceDb {
 protected:
  void SetUp() override;

  Text Call(Wstd& w, Submit& s);
  Text Call(Submit& s) { return Call(*w, s); }

  // Every order row, oldest first, as column name -> value text ("NULL").
  std::vector<std::map<Text, Text>> Orders();
};

}  // namespace order_service
