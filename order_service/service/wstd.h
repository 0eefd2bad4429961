// The service object WSTD: its public properties, private members and the
// methods built so far; every outside need goes through its Host.
#pragma once

#include <array>
#include <cstdint>

#include "common/text.h"
#include "order_service/config/config_cache.h"
#include "order_service/host/host.h"
#include "order_service/service/value.h"

namespace order_service {

class Wstd {
 public:
  // A price row: 31 single-precision slots, indexes 0 to 30.
  using PriceRow = std::array<float, 31>;

  explicit Wstd(Host& host) : host_(host) {}
  Wstd(const Wstd&) = delete;
  Wstd& operator=(const Wstd&) = delete;

  Host& GetHost() const { return host_; }

  // Public properties, plain storage under their interface names.
  Object cn;
  Object RS;
  Object mstream;
  Text CFG_SQLsvr;
  Text CFG_SQLUme;
  Text CFG_SQLPwd;
  Text CFG_SQLDataName;
  Text ListNames;
  Text ListUser;

  // Private members, readable for the glue and the tests.
  const Text& ConnStr() const { return conn_str_; }
  const Text& VipLevel() const { return vip_level_; }
  const PriceRow& PriceSlots() const { return price_slots_; }
  const PriceRow& PriceSlotsB() const { return price_slots_b_; }
  // Writable for the methods that set them; they keep their values between calls.
  Text& VipLevel() { return vip_level_; }
  PriceRow& PriceSlots() { return price_slots_; }
  PriceRow& PriceSlotsB() { return price_slots_b_; }

  // Reads and decodes the configuration file into the six configuration
  // properties and builds the connection string; false when it cannot.
  bool LoadCfgINI();

  // Prices one order and writes it into the order table; returns the total
  // in parentheses, the bare total for a price-only request, or a result
  // text. Writes back Codes trimmed and, for a fixed amount, Heshu as "0".
  Text WStoudiEX(Text& Codes, const Text& fnames, const Text& AB, const Text& FM, Text& Heshu,
                 const Text& ks, const Text& ZW, const Text& Notes, const Text& RePr,
                 const Text& BarCodes, const Text& ProTYPE, bool LockPrice, const Text& HJGx,
                 float Mony, const Text& WAIX, float Tones, bool JISHUAN, float CHENBEN = 0);

  // Price lookups (prices/).
  // The two figures of one product at one quantity for one customer, "a|b".
  Text ReadSQL_CaseTJYP(const Text& PDU_Name, const Text& SuM, const Text& ListNames, int16_t TYPES,
                        const Text& HG, const Text& User, const Text& ks = Text(),
                        const Text& ZW = Text());
  // The rate of a tier list that applies to a quantity.
  Text GetBGJpriceType(const Text& ST, const Text& Inp) const;
  // A flyer run's selling and second figures, "N|P".
  Text DMpaperEX(const Text& Codes, const Text& ks, const Text& Kg, const Text& Counts,
                 const Text& DSM);
  // Every customer level the price tables know, into RE (1..n).
  void LoadVIPs(VariantArray& RE);
  // The options and quantities of the PVC card sheet and of the box sheet.
  Text GetPvcInfo();
  Text GetTZZInfo();

  // Customers (customers/).
  Text REGSQL_User(const Text& UserName, const Text& UseCode, const Text& Pwd, const Text& TEL,
                   const Text& ADDs, const Text& human, const Text& WULIU, const Text& VIP,
                   const Text& QQMSN, const Text& City, const Text& Area, const Text& Server,
                   bool AutoBC = false);
  Text WSGetuserPon(const Text& kwd);
  Text GetHideuser(const Text& HidU);
  Text Code2Names(const Text& kwd);

  // The day's orders (orders/).
  void WSView(const Text& kwd, VariantArray& KwdR);
  void HELPView(const Text& kwd, VariantArray& KwdR);
  bool DELrecd(Text& kwd);

  // Paper stock and plate records (stock/).
  float PaperSAVING(const Text& User, const Text& Ptype, const Text& Pname, int32_t Pcount);
  Text UsePaper(const Text& User, const Text& Ptype, const Text& Pname, int32_t Counts,
                const Text& BANNo, const Text& ks);
  Text PBinfoCHK(const Text& CNPY, const Text& ct, const Text& JXIN);
  Text PBinfoReJ(const Text& BC, const Text& CNPY, const Text& Use, const Text& BCD, const Text& DT,
                 const Text& ct, const Text& ks, const Text& kz, const Text& dzs, const Text& JXIN,
                 float Pprc = 0, bool CVD = false);

  Text GetVIP(const Text& ST, int32_t P) const;
  Text GetKWD(const Text& ST, int32_t P, const Text& SNC = u"-") const;
  int32_t GetLong(double X) const;

 private:
  // PaperSAVING's valuation, telling a failed one (its box shown) from one
  // that found no stock; UsePaper books nothing after a failure.
  struct PaperValuation {
    float cost = 0;
    bool failed = false;
  };
  PaperValuation ValuePaper(const Text& User, const Text& Ptype, const Text& Pname, int32_t Pcount);

  Host& host_;
  ConfigCache config_cache_;  // the configuration as last decoded, with its file's stamp
  Text conn_str_;
  Text vip_level_;
  PriceRow price_slots_{};
  PriceRow price_slots_b_{};
};

}  // namespace order_service
