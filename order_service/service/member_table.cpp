// The service object's members in interface order, with their dispatch
// identifiers, parameters, optional defaults and the calls behind them.
#include "order_service/service/member_table.h"

#include "common/script_error.h"
#include "order_service/service/messages.h"
#include "order_service/service/wstd.h"

namespace order_service {
namespace {

using VT = ValueType;

ParamSpec P(const char16_t* name, ValueType type) { return ParamSpec{name, type, false, Value{}}; }
ParamSpec Opt(const char16_t* name, ValueType type, Value default_value) {
  return ParamSpec{name, type, true, std::move(default_value)};
}
std::vector<ParamSpec> Strings(std::initializer_list<const char16_t*> names) {
  std::vector<ParamSpec> out;
  for (const char16_t* n : names) out.push_back(P(n, VT::String));
  return out;
}
std::vector<ParamSpec> Join(std::vector<ParamSpec> a, std::initializer_list<ParamSpec> b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

MemberSpec TextProperty(const char16_t* name, int32_t dispid, Text Wstd::*field) {
  MemberSpec m{name, dispid, MemberKind::StringProperty, VT::String, {}, {}, {}, {}};
  m.get = [field](const Wstd& w) -> Value { return w.*field; };
  m.put = [field](Wstd& w, const Value& v) { w.*field = std::get<Text>(v); };
  return m;
}

MemberSpec ObjectProperty(const char16_t* name, int32_t dispid, Object Wstd::*field) {
  MemberSpec m{name, dispid, MemberKind::ObjectProperty, VT::Object, {}, {}, {}, {}};
  m.get = [field](const Wstd& w) -> Value { return w.*field; };
  m.put = [field](Wstd& w, const Value& v) { w.*field = std::get<Object>(v); };
  return m;
}

MemberSpec Method(const char16_t* name, int32_t dispid, ValueType result,
                  std::vector<ParamSpec> params, MethodFn call, FailurePath failure = {}) {
  return MemberSpec{name, dispid, MemberKind::Method, result, std::move(params), std::move(call), {}, {},
                    std::move(failure)};
}

namespace msg = messages;

// The failure path of a database method: its failure results and boxes.
// Every database method reads the configuration first, and LoadCfgINI's box
// about a missing file means the method stopped there.
FailurePath DbFails(std::vector<Value> results, std::vector<const char16_t*> result_starts = {},
                    std::vector<const char16_t*> box_starts = {}, const char* cannot_tell = "") {
  box_starts.push_back(msg::kNoConfigFile);
  return FailurePath{std::move(results), std::move(result_starts), std::move(box_starts), cannot_tell};
}
Value T(const char16_t* text) { return Text(text); }

// Typed access to the arguments of a call, by position.
struct Args {
  std::vector<Value>& a;
  Text& text(size_t i) { return std::get<Text>(a[i]); }
  VariantArray& array(size_t i) {
    auto& held = std::get<std::shared_ptr<VariantArray>>(a[i]);
    if (!held) held = std::make_shared<VariantArray>();
    return *held;
  }
  template <typename T>
  T as(size_t i) { return std::get<T>(a[i]); }
};

std::vector<MemberSpec> BuildTable() {
  std::vector<MemberSpec> t;
  t.push_back(ObjectProperty(u"cn", 0x40030000, &Wstd::cn));
  t.push_back(ObjectProperty(u"RS", 0x40030001, &Wstd::RS));
  t.push_back(ObjectProperty(u"mstream", 0x40030002, &Wstd::mstream));
  t.push_back(TextProperty(u"CFG_SQLsvr", 0x40030004, &Wstd::CFG_SQLsvr));
  t.push_back(TextProperty(u"CFG_SQLUme", 0x40030005, &Wstd::CFG_SQLUme));
  t.push_back(TextProperty(u"CFG_SQLPwd", 0x40030006, &Wstd::CFG_SQLPwd));
  t.push_back(TextProperty(u"CFG_SQLDataName", 0x40030007, &Wstd::CFG_SQLDataName));
  t.push_back(TextProperty(u"ListNames", 0x40030008, &Wstd::ListNames));
  t.push_back(TextProperty(u"ListUser", 0x40030009, &Wstd::ListUser));

  t.push_back(Method(u"WStoudiEX", 0x60030000, VT::String,
                     Join(Strings({u"Codes", u"fnames", u"AB", u"FM", u"Heshu", u"ks", u"ZW",
                                   u"Notes", u"RePr", u"BarCodes", u"ProTYPE"}),
                          {P(u"LockPrice", VT::Boolean), P(u"HJGx", VT::String),
                           P(u"Mony", VT::Single), P(u"WAIX", VT::String), P(u"Tones", VT::Single),
                           P(u"JISHUAN", VT::Boolean), Opt(u"CHENBEN", VT::Single, 0.0f)}),
                     [](Wstd& w, std::vector<Value>& a) -> Value {
                       const auto text = [&a](size_t i) -> Text& { return std::get<Text>(a[i]); };
                       return w.WStoudiEX(text(0), text(1), text(2), text(3), text(4), text(5), text(6),
                                          text(7), text(8), text(9), text(10), std::get<bool>(a[11]),
                                          text(12), std::get<float>(a[13]), text(14),
                                          std::get<float>(a[15]), std::get<bool>(a[16]),
                                          std::get<float>(a[17]));
                     },
                     DbFails({T(msg::kSubmitConfigError), T(msg::kSubmitNoCode), T(msg::kOrderAlreadySubmitted)},
                             {msg::kNotRegisteredBefore, msg::kSubmitFailedBefore})));
  t.push_back(Method(u"LoadCfgINI", 0x60030004, VT::Boolean, {},
                     [](Wstd& w, std::vector<Value>&) -> Value { return w.LoadCfgINI(); },
                     DbFails({false})));
  t.push_back(Method(u"WSGetuserPon", 0x60030006, VT::String, Strings({u"kwd"}),
                     [](Wstd& w, std::vector<Value>& a) -> Value { return w.WSGetuserPon(Args{a}.text(0)); },
                     DbFails({}, {}, {},
                             "\"\" is also the answer when no order of today matches, and when the "
                             "configuration file cannot be decoded")));
  t.push_back(Method(u"GetHideuser", 0x60030007, VT::String, Strings({u"HidU"}),
                     [](Wstd& w, std::vector<Value>& a) -> Value { return w.GetHideuser(Args{a}.text(0)); },
                     DbFails({}, {}, {},
                             "\"\" is also the answer when no row holds the hidden value or HidU asks for "
                             "none; a failure shows nothing")));
  t.push_back(Method(u"WSView", 0x60030009, VT::None,
                     {P(u"kwd", VT::String), P(u"KwdR", VT::VariantArray)},
                     [](Wstd& w, std::vector<Value>& a) -> Value {
                       Args x{a};
                       w.WSView(x.text(0), x.array(1));
                       return {};
                     },
                     DbFails({}, {}, {}, "KwdR left as it was is also the answer when no order of today matches")));
  t.push_back(Method(u"HELPView", 0x6003000A, VT::None,
                     {P(u"kwd", VT::String), P(u"KwdR", VT::VariantArray)},
                     [](Wstd& w, std::vector<Value>& a) -> Value {
                       Args x{a};
                       w.HELPView(x.text(0), x.array(1));
                       return {};
                     },
                     DbFails({}, {}, {}, "KwdR left as it was is also the answer when no customer matches")));
  t.push_back(Method(u"Code2Names", 0x6003000B, VT::String, Strings({u"kwd"}),
                     [](Wstd& w, std::vector<Value>& a) -> Value { return w.Code2Names(Args{a}.text(0)); },
                     // A name that no customer has fails too: its field is read without a row.
                     DbFails({Text()})));
  t.push_back(Method(u"DELrecd", 0x6003000C, VT::Boolean, Strings({u"kwd"}),
                     [](Wstd& w, std::vector<Value>& a) -> Value { return w.DELrecd(Args{a}.text(0)); },
                     DbFails({false}, {}, {}, "True also when no order matched: then nothing was deleted")));
  t.push_back(Method(u"REGSQL_User", 0x6003000D, VT::String,
                     Join(Strings({u"UserName", u"UseCode", u"Pwd", u"TEL", u"ADDs", u"human",
                                   u"WULIU", u"VIP", u"QQMSN", u"City", u"Area", u"Server"}),
                          {Opt(u"AutoBC", VT::Boolean, false)}),
                     [](Wstd& w, std::vector<Value>& a) -> Value {
                       Args x{a};
                       return w.REGSQL_User(x.text(0), x.text(1), x.text(2), x.text(3), x.text(4),
                                            x.text(5), x.text(6), x.text(7), x.text(8), x.text(9),
                                            x.text(10), x.text(11), x.as<bool>(12));
                     },
                     DbFails({T(msg::kRegisterRefused), Text()})));
  t.push_back(Method(u"GetPvcInfo", 0x6003000E, VT::String, {},
                     [](Wstd& w, std::vector<Value>&) -> Value { return w.GetPvcInfo(); },
                     DbFails({Text(), T(msg::kSubmitConfigError)})));
  t.push_back(Method(u"GetTZZInfo", 0x6003000F, VT::String, {},
                     [](Wstd& w, std::vector<Value>&) -> Value { return w.GetTZZInfo(); },
                     DbFails({Text(), T(msg::kSubmitConfigError)})));
  t.push_back(Method(u"ReadSQL_CaseTJYP", 0x60030010, VT::String,
                     Join(Strings({u"PDU_Name", u"SuM", u"ListNames"}),
                          {P(u"TYPES", VT::Int16), P(u"HG", VT::String), P(u"User", VT::String),
                           Opt(u"ks", VT::String, Text()), Opt(u"ZW", VT::String, Text())}),
                     [](Wstd& w, std::vector<Value>& a) -> Value {
                       Args x{a};
                       return w.ReadSQL_CaseTJYP(x.text(0), x.text(1), x.text(2), x.as<int16_t>(3),
                                                 x.text(4), x.text(5), x.text(6), x.text(7));
                     },
                     DbFails({Text(), T(msg::kSubmitConfigError)})));
  t.push_back(Method(u"GetBGJpriceType", 0x60030011, VT::String, Strings({u"ST", u"Inp"}),
                     [](Wstd& w, std::vector<Value>& a) -> Value {
                       Args x{a};
                       return w.GetBGJpriceType(x.text(0), x.text(1));
                     },
                     FailurePath{{T(msg::kTierFailed)}, {}, {}, ""}));
  t.push_back(Method(u"GetVIP", 0x60030012, VT::String,
                     {P(u"ST", VT::String), P(u"P", VT::Int32)},
                     [](Wstd& w, std::vector<Value>& a) -> Value {
                       return w.GetVIP(std::get<Text>(a[0]), std::get<int32_t>(a[1]));
                     }));
  t.push_back(Method(u"LoadVIPs", 0x60030013, VT::None, {P(u"RE", VT::VariantArray)},
                     [](Wstd& w, std::vector<Value>& a) -> Value {
                       w.LoadVIPs(Args{a}.array(0));
                       return {};
                     },
                     DbFails({}, {}, {msg::kSubmitConfigError, msg::kLevelListFailed},
                             "RE left as it was is also the answer when the level table is empty")));
  t.push_back(Method(u"DMpaperEX", 0x60030015, VT::String,
                     Strings({u"Codes", u"ks", u"Kg", u"Counts", u"DSM"}),
                     [](Wstd& w, std::vector<Value>& a) -> Value {
                       Args x{a};
                       return w.DMpaperEX(x.text(0), x.text(1), x.text(2), x.text(3), x.text(4));
                     },
                     DbFails({Text(), T(msg::kSubmitConfigError), T(msg::kFlyerCountResult), T(msg::kFlyerFailed)},
                             {msg::kNotRegisteredBefore})));
  t.push_back(Method(u"GetLong", 0x60030016, VT::Int32, {P(u"X", VT::Double)},
                     [](Wstd& w, std::vector<Value>& a) -> Value {
                       return w.GetLong(std::get<double>(a[0]));
                     }));
  t.push_back(Method(u"UsePaper", 0x60030018, VT::String,
                     Join(Strings({u"User", u"Ptype", u"Pname"}),
                          {P(u"Counts", VT::Int32), P(u"BANNo", VT::String), P(u"ks", VT::String)}),
                     [](Wstd& w, std::vector<Value>& a) -> Value {
                       Args x{a};
                       return w.UsePaper(x.text(0), x.text(1), x.text(2), x.as<int32_t>(3), x.text(4),
                                         x.text(5));
                     },
                     DbFails({T(msg::kPaperCancelled), T(msg::kStockConfigError), T(msg::kStockFailed)})));
  t.push_back(Method(u"PBinfoReJ", 0x60030019, VT::String,
                     Join(Strings({u"BC", u"CNPY", u"Use", u"BCD", u"DT", u"ct", u"ks", u"kz",
                                   u"dzs", u"JXIN"}),
                          {Opt(u"Pprc", VT::Single, 0.0f), Opt(u"CVD", VT::Boolean, false)}),
                     [](Wstd& w, std::vector<Value>& a) -> Value {
                       Args x{a};
                       return w.PBinfoReJ(x.text(0), x.text(1), x.text(2), x.text(3), x.text(4),
                                          x.text(5), x.text(6), x.text(7), x.text(8), x.text(9),
                                          x.as<float>(10), x.as<bool>(11));
                     },
                     DbFails({T(msg::kStockFailed), T(msg::kStockConfigError)})));
  t.push_back(Method(u"PaperSAVING", 0x6003001A, VT::Single,
                     Join(Strings({u"User", u"Ptype", u"Pname"}), {P(u"Pcount", VT::Int32)}),
                     [](Wstd& w, std::vector<Value>& a) -> Value {
                       Args x{a};
                       return w.PaperSAVING(x.text(0), x.text(1), x.text(2), x.as<int32_t>(3));
                     },
                     DbFails({}, {}, {msg::kPaperCostConfigError, msg::kPaperCostFailed},
                             "0 is also the cost of a paper the ledger holds no stock of")));
  t.push_back(Method(u"PBinfoCHK", 0x6003001B, VT::String, Strings({u"CNPY", u"ct", u"JXIN"}),
                     [](Wstd& w, std::vector<Value>& a) -> Value {
                       Args x{a};
                       return w.PBinfoCHK(x.text(0), x.text(1), x.text(2));
                     },
                     DbFails({T(msg::kStockFailed), T(msg::kStockConfigError)}, {}, {},
                             "ERR is also the answer when the unit has no positive price for JXIN at "
                             "that sheet count")));
  t.push_back(Method(u"GetKWD", 0x6003001C, VT::String,
                     {P(u"ST", VT::String), P(u"P", VT::Int32), Opt(u"SNC", VT::String, Text(u"-"))},
                     [](Wstd& w, std::vector<Value>& a) -> Value {
                       return w.GetKWD(std::get<Text>(a[0]), std::get<int32_t>(a[1]),
                                       std::get<Text>(a[2]));
                     }));
  return t;
}

char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c; }

bool SameNameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

}  // namespace

const std::vector<MemberSpec>& Members() {
  static const std::vector<MemberSpec> table = BuildTable();
  return table;
}

const MemberSpec* FindMember(std::u16string_view name) {
  for (const MemberSpec& m : Members())
    if (SameNameIgnoringCase(m.name, name)) return &m;
  return nullptr;
}

const MemberSpec* FindMember(int32_t dispid) {
  for (const MemberSpec& m : Members())
    if (m.dispid == dispid) return &m;
  return nullptr;
}

}  // namespace order_service
