// The Tesseract backend: the tesseract program run on the picture, its TSV
// output read back as words.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "screen_capture/recognition/recogniser.h"

namespace screen_capture {

// Names the tesseract program to use (a Windows path; under Wine a Linux
// program such as Z:\usr\bin\tesseract works too).
inline constexpr wchar_t kTesseractVariable[] = L"SNIPZ_TESSERACT";

class TesseractRecogniser : public Recogniser {
 public:
  // The program SNIPZ_TESSERACT names (when set, only that one), else
  // tesseract.exe beside Snipz.exe, else tesseract.exe on PATH; null if none.
  static std::unique_ptr<TesseractRecogniser> IfFound();
  ~TesseractRecogniser() override;

  void Open(const common::Text& picture_path) override;
  void Recognise(int language_id) override;
  RecognisedWords Words() override;
  void Close() override;

 private:
  explicit TesseractRecogniser(std::wstring program) : program_(std::move(program)) {}
  std::wstring program_;
  std::wstring work_dir_;   // where the copy of the picture and the output live
  std::wstring base_name_;  // the copy is base_name_.jpg, the output base_name_.tsv
  RecognisedWords words_;
};

}  // namespace screen_capture
