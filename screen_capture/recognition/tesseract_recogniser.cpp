// Runs tesseract in a work folder with names relative to it, so the same
// command line serves a Windows tesseract.exe and, under Wine, a Linux one.
#include "screen_capture/recognition/tesseract_recogniser.h"

#include <string>

#include "screen_capture/recognition/language.h"
#include "screen_capture/recognition/tesseract_tsv.h"

namespace screen_capture {

namespace {

constexpr DWORD kRunLimitMs = 60000;
constexpr DWORD kPollMs = 20;

bool IsFile(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring EnvironmentValue(const wchar_t* name) {
  DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
  if (n == 0) return {};
  std::wstring value(n, L'\0');
  value.resize(GetEnvironmentVariableW(name, value.data(), n));
  return value;
}

std::wstring BesideThisProgram(const wchar_t* file) {
  wchar_t self[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  if (n == 0 || n == MAX_PATH) return {};
  std::wstring path(self, n);
  return path.substr(0, path.find_last_of(L"\\/") + 1) + file;
}

std::wstring OnPath(const wchar_t* file) {
  wchar_t found[MAX_PATH];
  DWORD n = SearchPathW(nullptr, file, nullptr, MAX_PATH, found, nullptr);
  return n > 0 && n < MAX_PATH ? std::wstring(found, n) : std::wstring();
}

// The whole file, or nothing when it cannot be read.
bool ReadWholeFile(const std::wstring& path, std::string* bytes) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  bool ok = GetFileSizeEx(f, &size) && size.QuadPart < (1LL << 30);
  if (ok) {
    bytes->resize(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    ok = bytes->empty() || (ReadFile(f, bytes->data(), static_cast<DWORD>(bytes->size()), &got, nullptr) &&
                            got == bytes->size());
  }
  CloseHandle(f);
  return ok;
}

// Tesseract writes the TSV header when it starts and the page's rows (at
// least the page row itself) once recognition is done. Under Wine the handle
// of a Linux program may report its end at once, so the output counts as
// complete when it holds a row after the header, ends a row and keeps the same
// size over a poll; on Windows, where the handle is reliable, that is at once.
bool HoldsPageRows(const std::string& bytes) {
  size_t header_end = bytes.find('\n');
  return header_end != std::string::npos && header_end + 1 < bytes.size() && bytes.back() == '\n';
}

std::string WaitForOutput(HANDLE process, const std::wstring& tsv_path) {
  const ULONGLONG deadline = GetTickCount64() + kRunLimitMs;
  // A failure exit (no language data, unreadable picture) ends the wait at once.
  DWORD exit_code = 0;
  if (WaitForSingleObject(process, kRunLimitMs) == WAIT_OBJECT_0 && GetExitCodeProcess(process, &exit_code) &&
      exit_code != 0 && exit_code != STILL_ACTIVE)
    throw RecognitionError("tesseract failed");
  std::string previous;
  while (GetTickCount64() < deadline) {
    std::string bytes;
    if (ReadWholeFile(tsv_path, &bytes) && HoldsPageRows(bytes)) {
      if (bytes == previous) return bytes;
      previous = std::move(bytes);
    } else {
      previous.clear();
    }
    Sleep(kPollMs);
  }
  throw RecognitionError("tesseract wrote no complete output in time");
}

}  // namespace

std::unique_ptr<TesseractRecogniser> TesseractRecogniser::IfFound() {
  std::wstring named = EnvironmentValue(kTesseractVariable);
  std::wstring program;
  if (!named.empty()) {
    if (IsFile(named)) program = named;
  } else {
    program = BesideThisProgram(L"tesseract.exe");
    if (!IsFile(program)) program = OnPath(L"tesseract.exe");
  }
  if (program.empty()) return nullptr;
  return std::unique_ptr<TesseractRecogniser>(new TesseractRecogniser(program));
}

TesseractRecogniser::~TesseractRecogniser() { Close(); }

void TesseractRecogniser::Open(const common::Text& picture_path) {
  wchar_t temp[MAX_PATH];
  DWORD n = GetTempPathW(MAX_PATH, temp);
  if (n == 0 || n >= MAX_PATH) throw RecognitionError("no temporary folder");
  work_dir_.assign(temp, n);
  base_name_ = L"snipz_ocr_" + std::to_wstring(GetCurrentProcessId());
  std::wstring source(picture_path.begin(), picture_path.end());
  if (!CopyFileW(source.c_str(), (work_dir_ + base_name_ + L".jpg").c_str(), FALSE))
    throw RecognitionError("cannot open the picture");
  words_.clear();
}

void TesseractRecogniser::Recognise(int language_id) {
  std::string language = TesseractLanguage(language_id);
  if (language.empty()) throw RecognitionError("no Tesseract language for this identifier");
  const std::wstring tsv = work_dir_ + base_name_ + L".tsv";
  DeleteFileW(tsv.c_str());

  std::wstring command = L"\"" + program_ + L"\" " + base_name_ + L".jpg " + base_name_ + L" -l " +
                         std::wstring(language.begin(), language.end()) + L" tsv";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program_.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      work_dir_.c_str(), &startup, &process))
    throw RecognitionError("cannot start tesseract");
  CloseHandle(process.hThread);
  std::string output;
  try {
    output = WaitForOutput(process.hProcess, tsv);
  } catch (...) {
    CloseHandle(process.hProcess);
    throw;
  }
  CloseHandle(process.hProcess);
  words_ = ParseTesseractTsv(output);
}

RecognisedWords TesseractRecogniser::Words() { return words_; }

void TesseractRecogniser::Close() {
  if (base_name_.empty()) return;
  DeleteFileW((work_dir_ + base_name_ + L".jpg").c_str());
  DeleteFileW((work_dir_ + base_name_ + L".tsv").c_str());
  base_name_.clear();
}

}  // namespace screen_capture
