// Members from type information, and values described as text.
#include "late_bound.h"

#include "tests/wine/wide_text.h"



std::map<std::wstring, Member> DescribeMembers(IDispatch* object) {
  std::map<std::wstring, Member> members;
  ITypeInfo* info = nullptr;
  if (FAILED(object->GetTypeInfo(0, LOCALE_USER_DEFAULT, &info)) || !info) return members;
  TYPEATTR* attr = nullptr;
  info->GetTypeAttr(&attr);
  for (UINT i = 0; i < attr->cFuncs; ++i) {
    FUNCDESC* f = nullptr;
    if (FAILED(info->GetFuncDesc(i, &f))) continue;
    BSTR name = nullptr;
    info->GetDocumentation(f->memid, &name, nullptr, nullptr, nullptr);
    std::wstring key = name ? name : L"";
    SysFreeString(name);
    CharLowerW(&key[0]);
    Member& m = members[key];
    m.id = f->memid;
    if (f->invkind == INVOKE_FUNC) {
      m.method = true;
      m.params.clear();
      for (SHORT p = 0; p < f->cParams; ++p) {
        const TYPEDESC* t = &f->lprgelemdescParam[p].tdesc;
        if (t->vt == VT_PTR) t = t->lptdesc;
        m.params.push_back(t->vt == VT_SAFEARRAY ? static_cast<VARTYPE>(VT_ARRAY | VT_VARIANT) : t->vt);
      }
    } else if (f->invkind == INVOKE_PROPERTYPUT) {
      m.put = true;
    } else if (f->invkind == INVOKE_PROPERTYPUTREF) {
      m.putref = true;
    }
    info->ReleaseFuncDesc(f);
  }
  info->ReleaseTypeAttr(attr);
  info->Release();
  return members;
}

std::string DescribeArray(SAFEARRAY* array) {
  if (!array) return "()";
  LONG lo = 0, hi = -1;
  SafeArrayGetLBound(array, 1, &lo);
  SafeArrayGetUBound(array, 1, &hi);
  std::string s = "(" + std::to_string(lo) + ".." + std::to_string(hi) + ":";
  for (LONG i = lo; i <= hi; ++i) {
    VARIANT item;
    VariantInit(&item);
    SafeArrayGetElement(array, &i, &item);
    s += " " + Describe(item);
    VariantClear(&item);
  }
  return s + ")";
}

// The State of an object of the service (its connection or recordset), or
// "object" for one that has none.
static std::string DescribeObject(IDispatch* object) {
  if (!object) return "Nothing";
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"State")};
  if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return "object";
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT state;
  VariantInit(&state);
  HRESULT hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &state, nullptr, nullptr);
  std::string s = SUCCEEDED(hr) ? "object State=" + Describe(state) : "object";
  VariantClear(&state);
  return s;
}

std::string Describe(const VARIANT& v) {
  if (v.vt == VT_EMPTY) return "Empty";
  if (v.vt == VT_DISPATCH) return DescribeObject(v.pdispVal);
  if (v.vt == (VT_ARRAY | VT_VARIANT)) return DescribeArray(v.parray);
  VARIANT text;
  VariantInit(&text);
  if (FAILED(VariantChangeTypeEx(&text, const_cast<VARIANT*>(&v), LOCALE_INVARIANT, VARIANT_ALPHABOOL, VT_BSTR)))
    return "type " + std::to_string(v.vt);
  std::string s = "\"" + Utf8(text.bstrVal ? text.bstrVal : L"") + "\"";
  VariantClear(&text);
  return s;
}
