// Late-bound calls as a macro makes them: the members of an object read from
// its type information, by-reference typed arguments, and results as text.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <map>
#include <string>
#include <vector>

// One member of a dispatch interface: its identifier, how it is invoked, and
// a method's parameter types.
struct Member {
  DISPID id = DISPID_UNKNOWN;
  bool method = false, put = false, putref = false;
  std::vector<VARTYPE> params;  // VT_BSTR, VT_BOOL, VT_I2, VT_I4, VT_R4, VT_R8, VT_ARRAY|VT_VARIANT
};

// The members by lower-case name.
std::map<std::wstring, Member> DescribeMembers(IDispatch* object);

// A value as the round's record shows it: "text", a number, an array with
// its bounds and elements, an object with its State, Nothing or Empty.
std::string Describe(const VARIANT& v);
std::string DescribeArray(SAFEARRAY* array);

// One by-reference argument of a call and its storage; it frees what it
// holds, so it is never copied.
struct Argument {
  Argument() = default;
  Argument(const Argument&) = delete;
  Argument& operator=(const Argument&) = delete;
  VARTYPE type = VT_EMPTY;
  BSTR text = nullptr;
  VARIANT_BOOL boolean = VARIANT_FALSE;
  short i2 = 0;
  long i4 = 0;
  float r4 = 0;
  double r8 = 0;
  SAFEARRAY* array = nullptr;
  VARIANT ByRef() {
    VARIANT v;
    VariantInit(&v);
    v.vt = static_cast<VARTYPE>(VT_BYREF | type);
    switch (type) {
      case VT_BSTR: v.pbstrVal = &text; break;
      case VT_BOOL: v.pboolVal = &boolean; break;
      case VT_I2: v.piVal = &i2; break;
      case VT_I4: v.plVal = &i4; break;
      case VT_R4: v.pfltVal = &r4; break;
      case VT_R8: v.pdblVal = &r8; break;
      default: v.pparray = &array; break;
    }
    return v;
  }
  ~Argument() {
    SysFreeString(text);
    if (array) SafeArrayDestroy(array);
  }
};
