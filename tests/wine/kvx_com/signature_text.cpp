// Renders type-library functions and member-table entries as signature lines.
#include "signature_text.h"

#include <cstdio>

#include "com_server/variant_values.h"

namespace kvx_test {
namespace {

using order_service::MemberKind;
using order_service::MemberSpec;
using order_service::ValueType;

// Pointer and array types recurse into their element type. For example, VT_PTR over VT_SAFEARRAY
// over VT_VARIANT gives "SAFEARRAY(VARIANT)*". A type outside this list prints as "vt" plus its
// number, so a mismatch still shows as a readable difference.
std::wstring TypeText(const TYPEDESC& t) {
  switch (t.vt) {
    case VT_PTR: return TypeText(*t.lptdesc) + L"*";
    case VT_SAFEARRAY: return L"SAFEARRAY(" + TypeText(*t.lptdesc) + L")";
    case VT_BSTR: return L"BSTR";
    case VT_BOOL: return L"VARIANT_BOOL";
    case VT_I2: return L"short";
    case VT_I4: return L"long";
    case VT_R4: return L"float";
    case VT_R8: return L"double";
    case VT_VARIANT: return L"VARIANT";
    case VT_DISPATCH: return L"IDispatch*";
    case VT_UNKNOWN: return L"IUnknown*";
    default: return L"vt" + std::to_wstring(t.vt);
  }
}

// Uses the same words as the TYPEDESC overload, so lines from the member table and from the type
// library can match character for character. None has no parameter type and prints "?".
std::wstring TypeText(ValueType t) {
  switch (t) {
    case ValueType::String: return L"BSTR";
    case ValueType::Boolean: return L"VARIANT_BOOL";
    case ValueType::Int16: return L"short";
    case ValueType::Int32: return L"long";
    case ValueType::Single: return L"float";
    case ValueType::Double: return L"double";
    case ValueType::VariantArray: return L"SAFEARRAY(VARIANT)";
    case ValueType::Object: return L"IDispatch*";
    case ValueType::None: break;
  }
  return L"?";
}

// Text defaults quoted, numbers and Booleans as numbers, each tagged with its type.
std::wstring DefaultText(const VARIANT& v) {
  // A null BSTR is quoted as "". Other defaults are converted to double and printed with %g, so
  // VARIANT_BOOL false prints as 0 and a float 0 prints as 0. A type that cannot become a double
  // prints as "vt" plus its number.
  if (v.vt == VT_BSTR) return L"\"" + std::wstring(v.bstrVal ? v.bstrVal : L"") + L"\"";
  VARIANT d;
  VariantInit(&d);
  if (FAILED(VariantChangeType(&d, const_cast<VARIANT*>(&v), 0, VT_R8))) return L"vt" + std::to_wstring(v.vt);
  wchar_t text[64];
  swprintf(text, 64, L"%g", d.dblVal);
  return text;
}

// Attributes always come in the order in, out, retval, optional, defaultvalue, separated by ", ".
// For example, flags FIN|FOUT|FOPT with the default "-" on a BSTR* SNC give [in, out, optional,
// defaultvalue("-")] BSTR* SNC.
std::wstring ParamText(USHORT flags, const std::wstring& type, const std::wstring& name, const VARIANT* default_value) {
  std::wstring attrs;
  auto add = [&](const wchar_t* a) { attrs += (attrs.empty() ? L"" : L", ") + std::wstring(a); };
  if (flags & PARAMFLAG_FIN) add(L"in");
  if (flags & PARAMFLAG_FOUT) add(L"out");
  if (flags & PARAMFLAG_FRETVAL) add(L"retval");
  if (flags & PARAMFLAG_FOPT) add(L"optional");
  if (default_value) add((L"defaultvalue(" + DefaultText(*default_value) + L")").c_str());
  return L"[" + attrs + L"] " + type + L" " + name;
}

std::wstring KindText(INVOKEKIND kind) {
  switch (kind) {
    case INVOKE_PROPERTYGET: return L"propget ";
    case INVOKE_PROPERTYPUT: return L"propput ";
    case INVOKE_PROPERTYPUTREF: return L"propputref ";
    default: return L"";
  }
}

std::wstring Join(const std::vector<std::wstring>& parts) {
  std::wstring out;
  for (const auto& p : parts) out += (out.empty() ? L"" : L", ") + p;
  return out;
}

// Copies each char16_t unit into a wchar_t, which keeps UTF-16 text intact where wchar_t is 16
// bits, as on Windows.
std::wstring Wide(const char16_t* s) { return std::wstring(s, s + std::char_traits<char16_t>::length(s)); }

}  // namespace

std::vector<Signature> TypeLibrarySignatures(ITypeInfo* info) {
  std::vector<Signature> out;
  TYPEATTR* attr = nullptr;
  // The function count is read and the TYPEATTR released before the loop, since nothing else from
  // it is needed.
  if (FAILED(info->GetTypeAttr(&attr))) return out;
  const WORD count = attr->cFuncs;
  info->ReleaseTypeAttr(attr);
  for (UINT i = 0; i < count; ++i) {
    FUNCDESC* f = nullptr;
    // A function whose description cannot be read is skipped, and the count check in the
    // comparison then reports it.
    if (FAILED(info->GetFuncDesc(i, &f))) continue;
    BSTR names[40] = {};
    UINT named = 0;
    info->GetNames(f->memid, names, 40, &named);
    // A property's put shares its get's identifier; both name the value after the property.
    std::vector<std::wstring> params;
    for (SHORT p = 0; p < f->cParams; ++p) {
      const ELEMDESC& e = f->lprgelemdescParam[p];
      const USHORT flags = e.paramdesc.wParamFlags;
      const VARIANT* def = (flags & PARAMFLAG_FHASDEFAULT) && e.paramdesc.pparamdescex
                               ? &e.paramdesc.pparamdescex->varDefaultValue : nullptr;
      // names[0] is the function and names[p + 1] the p-th parameter. For propput CFG_SQLsvr,
      // GetNames gives only one name, so p = 0 fails 0 + 1 < 1 and the value takes the name
      // "CFG_SQLsvr".
      std::wstring name = (static_cast<UINT>(p) + 1 < named && names[p + 1]) ? names[p + 1] : (names[0] ? names[0] : L"");
      params.push_back(ParamText(flags, TypeText(e.tdesc), name, def));
    }
    // Each function's place in the vtable, after IDispatch's seven methods.
    const long slot = f->oVft / static_cast<long>(sizeof(void*)) - 7;
    std::wstring text = KindText(f->invkind) + (names[0] ? names[0] : L"") + L"(" + Join(params) + L")";
    // Nothing is added when a function sits at its own index. For example, oVft 80 on 64-bit gives
    // 80 / 8 − 7 = 3, which matches i = 3.
    if (slot != static_cast<long>(i)) text += L" at slot " + std::to_wstring(slot);
    out.push_back({f->memid, text});
    // Only the names GetNames reported are freed; the rest of the array stayed null.
    for (UINT n = 0; n < named; ++n) SysFreeString(names[n]);
    info->ReleaseFuncDesc(f);
  }
  return out;
}

// Every method parameter is written as an [in, out] pointer, and optional ones carry the table's
// default converted to a VARIANT. A non-None result becomes a trailing "[out, retval] ... ret".
// Each property yields a get line and then a put or putref line with the same dispid, the value
// named after the property.
std::vector<Signature> MemberTableSignatures(const std::vector<MemberSpec>& members) {
  std::vector<Signature> out;
  for (const MemberSpec& m : members) {
    const std::wstring name = Wide(m.name);
    const std::wstring type = TypeText(m.result);
    if (m.kind == MemberKind::Method) {
      std::vector<std::wstring> params;
      for (const auto& p : m.params) {
        VARIANT def;
        VariantInit(&def);
        if (p.optional) com_server::ValueToVariant(p.default_value, &def);
        params.push_back(ParamText(PARAMFLAG_FIN | PARAMFLAG_FOUT | (p.optional ? PARAMFLAG_FOPT : 0),
                                   TypeText(p.type) + L"*", Wide(p.name), p.optional ? &def : nullptr));
        VariantClear(&def);
      }
      if (m.result != ValueType::None)
        params.push_back(ParamText(PARAMFLAG_FOUT | PARAMFLAG_FRETVAL, type + L"*", L"ret", nullptr));
      out.push_back({m.dispid, name + L"(" + Join(params) + L")"});
      continue;
    }
    const bool object = m.kind == MemberKind::ObjectProperty;
    out.push_back({m.dispid, L"propget " + name + L"(" + ParamText(PARAMFLAG_FOUT | PARAMFLAG_FRETVAL, type + L"*", name, nullptr) + L")"});
    out.push_back({m.dispid, (object ? L"propputref " : L"propput ") + name + L"(" + ParamText(PARAMFLAG_FIN, type, name, nullptr) + L")"});
  }
  return out;
}

}  // namespace kvx_test
