// The COM object WSTD: the vtable methods of early-bound callers, each over
// the member table's dispatch path that late-bound callers take.
#include "order_service/com/wstd_object.h"

#include "order_service/service/member_table.h"

namespace order_service::com {

using com_server::ByValue;
using com_server::Ref;
using com_server::RefBool;

HRESULT WstdObject::Create(REFIID riid, void** out) { return DispatchObject::Create<WstdObject>(riid, out); }

WstdObject::WstdObject() : DispatchObject(order_service::Members(), core_) {}

HRESULT WstdObject::PutValue(const char16_t* name, WORD flags, const VARIANT& value) {
  return Call(name, flags, {value}, nullptr);
}

// Properties.
HRESULT STDMETHODCALLTYPE WstdObject::get_cn(IDispatch** v) { return CallFor(u"cn", {}, v); }
HRESULT STDMETHODCALLTYPE WstdObject::putref_cn(IDispatch* v) { return PutValue(u"cn", DISPATCH_PROPERTYPUTREF, ByValue(v)); }
HRESULT STDMETHODCALLTYPE WstdObject::get_RS(IDispatch** v) { return CallFor(u"RS", {}, v); }
HRESULT STDMETHODCALLTYPE WstdObject::putref_RS(IDispatch* v) { return PutValue(u"RS", DISPATCH_PROPERTYPUTREF, ByValue(v)); }
HRESULT STDMETHODCALLTYPE WstdObject::get_mstream(IDispatch** v) { return CallFor(u"mstream", {}, v); }
HRESULT STDMETHODCALLTYPE WstdObject::putref_mstream(IDispatch* v) {
  return PutValue(u"mstream", DISPATCH_PROPERTYPUTREF, ByValue(v));
}
HRESULT STDMETHODCALLTYPE WstdObject::get_CFG_SQLsvr(BSTR* v) { return CallFor(u"CFG_SQLsvr", {}, v); }
HRESULT STDMETHODCALLTYPE WstdObject::put_CFG_SQLsvr(BSTR v) { return PutValue(u"CFG_SQLsvr", DISPATCH_PROPERTYPUT, ByValue(v)); }
HRESULT STDMETHODCALLTYPE WstdObject::get_CFG_SQLUme(BSTR* v) { return CallFor(u"CFG_SQLUme", {}, v); }
HRESULT STDMETHODCALLTYPE WstdObject::put_CFG_SQLUme(BSTR v) { return PutValue(u"CFG_SQLUme", DISPATCH_PROPERTYPUT, ByValue(v)); }
HRESULT STDMETHODCALLTYPE WstdObject::get_CFG_SQLPwd(BSTR* v) { return CallFor(u"CFG_SQLPwd", {}, v); }
HRESULT STDMETHODCALLTYPE WstdObject::put_CFG_SQLPwd(BSTR v) { return PutValue(u"CFG_SQLPwd", DISPATCH_PROPERTYPUT, ByValue(v)); }
HRESULT STDMETHODCALLTYPE WstdObject::get_CFG_SQLDataName(BSTR* v) { return CallFor(u"CFG_SQLDataName", {}, v); }
HRESULT STDMETHODCALLTYPE WstdObject::put_CFG_SQLDataName(BSTR v) {
  return PutValue(u"CFG_SQLDataName", DISPATCH_PROPERTYPUT, ByValue(v));
}
HRESULT STDMETHODCALLTYPE WstdObject::get_ListNames(BSTR* v) { return CallFor(u"ListNames", {}, v); }
HRESULT STDMETHODCALLTYPE WstdObject::put_ListNames(BSTR v) { return PutValue(u"ListNames", DISPATCH_PROPERTYPUT, ByValue(v)); }
HRESULT STDMETHODCALLTYPE WstdObject::get_ListUser(BSTR* v) { return CallFor(u"ListUser", {}, v); }
HRESULT STDMETHODCALLTYPE WstdObject::put_ListUser(BSTR v) { return PutValue(u"ListUser", DISPATCH_PROPERTYPUT, ByValue(v)); }

// Methods.
HRESULT STDMETHODCALLTYPE WstdObject::WStoudiEX(BSTR* Codes, BSTR* fnames, BSTR* AB, BSTR* FM, BSTR* Heshu,
                                                BSTR* ks, BSTR* ZW, BSTR* Notes, BSTR* RePr, BSTR* BarCodes,
                                                BSTR* ProTYPE, VARIANT_BOOL* LockPrice, BSTR* HJGx, float* Mony,
                                                BSTR* WAIX, float* Tones, VARIANT_BOOL* JISHUAN, float* CHENBEN,
                                                BSTR* ret) {
  return CallFor(u"WStoudiEX",
                 {Ref(Codes), Ref(fnames), Ref(AB), Ref(FM), Ref(Heshu), Ref(ks), Ref(ZW), Ref(Notes), Ref(RePr),
                  Ref(BarCodes), Ref(ProTYPE), RefBool(LockPrice), Ref(HJGx), Ref(Mony), Ref(WAIX), Ref(Tones),
                  RefBool(JISHUAN), Ref(CHENBEN)},
                 ret);
}
HRESULT STDMETHODCALLTYPE WstdObject::LoadCfgINI(VARIANT_BOOL* ret) { return CallFor(u"LoadCfgINI", {}, ret); }
HRESULT STDMETHODCALLTYPE WstdObject::WSGetuserPon(BSTR* kwd, BSTR* ret) {
  return CallFor(u"WSGetuserPon", {Ref(kwd)}, ret);
}
HRESULT STDMETHODCALLTYPE WstdObject::GetHideuser(BSTR* HidU, BSTR* ret) {
  return CallFor(u"GetHideuser", {Ref(HidU)}, ret);
}
HRESULT STDMETHODCALLTYPE WstdObject::WSView(BSTR* kwd, SAFEARRAY** KwdR) {
  return Call(u"WSView", DISPATCH_METHOD, {Ref(kwd), Ref(KwdR)}, nullptr);
}
HRESULT STDMETHODCALLTYPE WstdObject::HELPView(BSTR* kwd, SAFEARRAY** KwdR) {
  return Call(u"HELPView", DISPATCH_METHOD, {Ref(kwd), Ref(KwdR)}, nullptr);
}
HRESULT STDMETHODCALLTYPE WstdObject::Code2Names(BSTR* kwd, BSTR* ret) {
  return CallFor(u"Code2Names", {Ref(kwd)}, ret);
}
HRESULT STDMETHODCALLTYPE WstdObject::DELrecd(BSTR* kwd, VARIANT_BOOL* ret) {
  return CallFor(u"DELrecd", {Ref(kwd)}, ret);
}
HRESULT STDMETHODCALLTYPE WstdObject::REGSQL_User(BSTR* UserName, BSTR* UseCode, BSTR* Pwd, BSTR* TEL, BSTR* ADDs,
                                                  BSTR* human, BSTR* WULIU, BSTR* VIP, BSTR* QQMSN, BSTR* City,
                                                  BSTR* Area, BSTR* Server, VARIANT_BOOL* AutoBC, BSTR* ret) {
  return CallFor(u"REGSQL_User",
                 {Ref(UserName), Ref(UseCode), Ref(Pwd), Ref(TEL), Ref(ADDs), Ref(human), Ref(WULIU), Ref(VIP),
                  Ref(QQMSN), Ref(City), Ref(Area), Ref(Server), RefBool(AutoBC)},
                 ret);
}
HRESULT STDMETHODCALLTYPE WstdObject::GetPvcInfo(BSTR* ret) { return CallFor(u"GetPvcInfo", {}, ret); }
HRESULT STDMETHODCALLTYPE WstdObject::GetTZZInfo(BSTR* ret) { return CallFor(u"GetTZZInfo", {}, ret); }
HRESULT STDMETHODCALLTYPE WstdObject::ReadSQL_CaseTJYP(BSTR* PDU_Name, BSTR* SuM, BSTR* ListNames, short* TYPES,
                                                       BSTR* HG, BSTR* User, BSTR* ks, BSTR* ZW, BSTR* ret) {
  return CallFor(u"ReadSQL_CaseTJYP",
                 {Ref(PDU_Name), Ref(SuM), Ref(ListNames), Ref(TYPES), Ref(HG), Ref(User), Ref(ks), Ref(ZW)}, ret);
}
HRESULT STDMETHODCALLTYPE WstdObject::GetBGJpriceType(BSTR* ST, BSTR* Inp, BSTR* ret) {
  return CallFor(u"GetBGJpriceType", {Ref(ST), Ref(Inp)}, ret);
}
HRESULT STDMETHODCALLTYPE WstdObject::GetVIP(BSTR* ST, LONG* P, BSTR* ret) {
  return CallFor(u"GetVIP", {Ref(ST), Ref(P)}, ret);
}
HRESULT STDMETHODCALLTYPE WstdObject::LoadVIPs(SAFEARRAY** RE) {
  return Call(u"LoadVIPs", DISPATCH_METHOD, {Ref(RE)}, nullptr);
}
HRESULT STDMETHODCALLTYPE WstdObject::DMpaperEX(BSTR* Codes, BSTR* ks, BSTR* Kg, BSTR* Counts, BSTR* DSM,
                                                BSTR* ret) {
  return CallFor(u"DMpaperEX", {Ref(Codes), Ref(ks), Ref(Kg), Ref(Counts), Ref(DSM)}, ret);
}
HRESULT STDMETHODCALLTYPE WstdObject::GetLong(double* X, LONG* ret) { return CallFor(u"GetLong", {Ref(X)}, ret); }
HRESULT STDMETHODCALLTYPE WstdObject::UsePaper(BSTR* User, BSTR* Ptype, BSTR* Pname, LONG* Counts, BSTR* BANNo,
                                               BSTR* ks, BSTR* ret) {
  return CallFor(u"UsePaper", {Ref(User), Ref(Ptype), Ref(Pname), Ref(Counts), Ref(BANNo), Ref(ks)}, ret);
}
HRESULT STDMETHODCALLTYPE WstdObject::PBinfoReJ(BSTR* BC, BSTR* CNPY, BSTR* Use, BSTR* BCD, BSTR* DT, BSTR* ct,
                                                BSTR* ks, BSTR* kz, BSTR* dzs, BSTR* JXIN, float* Pprc,
                                                VARIANT_BOOL* CVD, BSTR* ret) {
  return CallFor(u"PBinfoReJ",
                 {Ref(BC), Ref(CNPY), Ref(Use), Ref(BCD), Ref(DT), Ref(ct), Ref(ks), Ref(kz), Ref(dzs), Ref(JXIN),
                  Ref(Pprc), RefBool(CVD)},
                 ret);
}
HRESULT STDMETHODCALLTYPE WstdObject::PaperSAVING(BSTR* User, BSTR* Ptype, BSTR* Pname, LONG* Pcount, float* ret) {
  return CallFor(u"PaperSAVING", {Ref(User), Ref(Ptype), Ref(Pname), Ref(Pcount)}, ret);
}
HRESULT STDMETHODCALLTYPE WstdObject::PBinfoCHK(BSTR* CNPY, BSTR* ct, BSTR* JXIN, BSTR* ret) {
  return CallFor(u"PBinfoCHK", {Ref(CNPY), Ref(ct), Ref(JXIN)}, ret);
}
HRESULT STDMETHODCALLTYPE WstdObject::GetKWD(BSTR* ST, LONG* P, BSTR* SNC, BSTR* ret) {
  return CallFor(u"GetKWD", {Ref(ST), Ref(P), Ref(SNC)}, ret);
}

}  // namespace order_service::com
