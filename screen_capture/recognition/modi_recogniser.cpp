// MODI by late binding: Document.Create, OCR, Images(0).Layout.Words, Close.
#include "screen_capture/recognition/modi_recogniser.h"

#include <objbase.h>
#include <oleauto.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace screen_capture {

namespace {

constexpr wchar_t kModiDocumentClass[] = L"{40942A6C-1520-4132-BDF8-BDC1F71F547B}";

// A VARIANT that clears itself.
struct Variant : VARIANT {
  Variant() { VariantInit(this); }
  ~Variant() { VariantClear(this); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
};

// Calls a member by name; arguments are given in their natural order.
void Call(IDispatch* object, const wchar_t* name, WORD kind, std::initializer_list<VARIANT> arguments,
          VARIANT* result) {
  if (!object) throw RecognitionError("MODI: no object");
  DISPID id = 0;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)))
    throw RecognitionError("MODI: no member");
  std::vector<VARIANT> reversed(arguments.begin(), arguments.end());
  std::reverse(reversed.begin(), reversed.end());
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  if (FAILED(object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &params, result, nullptr, nullptr)))
    throw RecognitionError("MODI: call failed");
}

VARIANT Long(long value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

VARIANT Bool(bool value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

// A property that is an object; the caller releases it.
IDispatch* Object(IDispatch* from, const wchar_t* name, std::initializer_list<VARIANT> arguments = {}) {
  Variant v;
  Call(from, name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, arguments, &v);
  if (v.vt != VT_DISPATCH || !v.pdispVal) throw RecognitionError("MODI: not an object");
  IDispatch* object = v.pdispVal;
  object->AddRef();
  return object;
}

// Releases a dispatch pointer at the end of a scope.
struct Held {
  IDispatch* p;
  ~Held() {
    if (p) p->Release();
  }
};

long LongProperty(IDispatch* from, const wchar_t* name) {
  Variant v;
  Call(from, name, DISPATCH_PROPERTYGET, {}, &v);
  if (FAILED(VariantChangeType(&v, &v, 0, VT_I4))) throw RecognitionError("MODI: not a number");
  return v.lVal;
}

common::Text TextProperty(IDispatch* from, const wchar_t* name) {
  Variant v;
  Call(from, name, DISPATCH_PROPERTYGET, {}, &v);
  if (FAILED(VariantChangeType(&v, &v, 0, VT_BSTR))) throw RecognitionError("MODI: not a text");
  return v.bstrVal ? common::Text(reinterpret_cast<const char16_t*>(v.bstrVal), SysStringLen(v.bstrVal))
                   : common::Text();
}

}  // namespace

std::unique_ptr<ModiRecogniser> ModiRecogniser::IfRegistered() {
  CLSID document_class;
  if (FAILED(CLSIDFromString(kModiDocumentClass, &document_class))) return nullptr;
  IDispatch* document = nullptr;
  if (FAILED(CoCreateInstance(document_class, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                              reinterpret_cast<void**>(&document))))
    return nullptr;
  return std::unique_ptr<ModiRecogniser>(new ModiRecogniser(document));
}

ModiRecogniser::~ModiRecogniser() {
  if (document_) document_->Release();
}

void ModiRecogniser::Open(const common::Text& picture_path) {
  BSTR path = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(picture_path.data()),
                                static_cast<UINT>(picture_path.size()));
  VARIANT argument;
  VariantInit(&argument);
  argument.vt = VT_BSTR;
  argument.bstrVal = path;
  try {
    Call(document_, L"Create", DISPATCH_METHOD, {argument}, nullptr);
  } catch (...) {
    SysFreeString(path);
    throw;
  }
  SysFreeString(path);
  open_ = true;
}

void ModiRecogniser::Recognise(int language_id) {
  Call(document_, L"OCR", DISPATCH_METHOD, {Long(language_id), Bool(true), Bool(true)}, nullptr);
}

RecognisedWords ModiRecogniser::Words() {
  Held images{Object(document_, L"Images")};
  Held image{Object(images.p, L"Item", {Long(0)})};
  Held layout{Object(image.p, L"Layout")};
  const long count = LongProperty(layout.p, L"NumWords");
  Held words{Object(layout.p, L"Words")};
  RecognisedWords result;
  for (long i = 0; i < count; ++i) {
    Held word{Object(words.p, L"Item", {Long(i)})};
    result.push_back({TextProperty(word.p, L"Text"), LongProperty(word.p, L"LineId")});
  }
  return result;
}

void ModiRecogniser::Close() {
  if (!open_) return;
  open_ = false;
  Call(document_, L"Close", DISPATCH_METHOD, {Bool(false)}, nullptr);
}

}  // namespace screen_capture
