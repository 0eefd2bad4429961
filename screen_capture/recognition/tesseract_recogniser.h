// The Tesseract backend: the capture prepared into a gray copy, the tesseract
// program run on it, its TSV output read back as words. The same code runs in
// Snipz.exe and in the native snipz_recognise command; only the program
// runner differs.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "screen_capture/recognition/program_runner.h"
#include "screen_capture/recognition/recogniser.h"
#include "screen_capture/recognition/recognition_options.h"

namespace screen_capture {

class TesseractRecogniser : public Recogniser {
 public:
  // A recogniser over the tesseract program FindTesseract gives, run by this
  // platform's runner; null if there is none.
  static std::unique_ptr<TesseractRecogniser> IfFound(RecognitionOptions options = {});
  TesseractRecogniser(std::unique_ptr<ProgramRunner> runner, std::filesystem::path program,
                      RecognitionOptions options = {});
  ~TesseractRecogniser() override;

  // Reads the capture and writes the prepared copy into the temporary folder.
  void Open(const common::Text& picture_path) override;
  // Runs tesseract in the language; gives up at the time limit for the size
  // of the picture, or at once when tesseract ends without its output.
  void Recognise(int language_id) override;
  RecognisedWords Words() override;
  // Deletes the copy and the output.
  void Close() override;

  // The arguments tesseract gets for the open picture: the copy, the output's
  // base name, the language, the page segmentation mode, TSV output.
  std::vector<std::string> Arguments(const std::string& language) const;

 private:
  std::unique_ptr<ProgramRunner> runner_;
  std::filesystem::path program_;
  RecognitionOptions options_;
  std::filesystem::path work_folder_;  // where the copy and the output live
  std::string base_name_;              // the copy is base_name_ + its extension, the output base_name_.tsv
  std::string picture_name_;
  long long picture_pixels_ = 0;
  RecognisedWords words_;
};

}  // namespace screen_capture
