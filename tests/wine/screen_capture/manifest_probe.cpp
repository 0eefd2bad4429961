// Reads a program's application manifest back the way Windows does at process
// start (an activation context from its resource 1) and prints what Snipz's
// tests check: the resource's size, dpiAware, dpiAwareness, the run level,
// the supported Windows versions, and the DPI this Wine prefix runs at.
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Narrow(const wchar_t* s) {
  std::string out;
  for (; s && *s; ++s) out += *s < 128 ? static_cast<char>(*s) : '?';
  return out;
}

std::string Setting(HANDLE context, const wchar_t* ns, const wchar_t* name) {
  wchar_t value[256] = {};
  SIZE_T written = 0;
  if (!QueryActCtxSettingsW(0, context, ns, name, value, 256, &written)) return "(none)";
  return Narrow(value);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  const wchar_t* program = argv[1];

  HMODULE image = LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  HRSRC resource = image ? FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) : nullptr;
  std::printf("manifest resource 1: %lu bytes\n", resource ? SizeofResource(image, resource) : 0ul);
  if (image) FreeLibrary(image);

  ACTCTXW description{};
  description.cbSize = sizeof(description);
  description.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  description.lpSource = program;
  description.lpResourceName = MAKEINTRESOURCEW(1);
  HANDLE context = CreateActCtxW(&description);
  if (context == INVALID_HANDLE_VALUE) {
    std::printf("activation context: error %lu\n", GetLastError());
    return 1;
  }
  std::printf("dpiAware: %s\n", Setting(context, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware").c_str());
  std::printf("dpiAwareness: %s\n",
              Setting(context, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness").c_str());

  ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION run_level{};
  if (QueryActCtxW(0, context, nullptr, RunlevelInformationInActivationContext, &run_level, sizeof(run_level),
                   nullptr))
    std::printf("run level: %s\n", run_level.RunLevel == ACTCTX_RUN_LEVEL_AS_INVOKER ? "asInvoker" : "other");

  // The element layout differs between header versions (newer ones add a
  // 64-bit MaxVersionTested, which also moves the array to offset 8): the
  // stride follows from the size the query reports.
  std::vector<BYTE> buffer(4096);
  SIZE_T size = 0;
  if (QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext, buffer.data(), buffer.size(),
                   &size)) {
    DWORD count = 0;
    std::memcpy(&count, buffer.data(), sizeof(count));
    const bool wide = count && size >= 8 + 32 * static_cast<SIZE_T>(count);
    const size_t first = wide ? 8 : 4, stride = wide ? 32 : 20;
    for (DWORD i = 0; i < count && first + (i + 1) * stride <= size; ++i) {
      GUID id;
      int type = 0;
      std::memcpy(&id, buffer.data() + first + i * stride, sizeof(id));
      std::memcpy(&type, buffer.data() + first + i * stride + sizeof(GUID), sizeof(type));
      if (type != ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) continue;
      wchar_t text[64];
      StringFromGUID2(id, text, 64);
      std::printf("supportedOS: %s\n", Narrow(text).c_str());
    }
  }
  ReleaseActCtx(context);

  HDC screen = GetDC(nullptr);
  std::printf("system dpi: %d\n", GetDeviceCaps(screen, LOGPIXELSX));
  ReleaseDC(nullptr, screen);
  return 0;
}
