// The MODI backend: Office's Document Imaging component through COM.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <memory>

#include "screen_capture/recognition/recogniser.h"

namespace screen_capture {

class ModiRecogniser : public Recogniser {
 public:
  // A recogniser over a new MODI Document, or null when MODI is not registered.
  static std::unique_ptr<ModiRecogniser> IfRegistered();
  ~ModiRecogniser() override;

  void Open(const common::Text& picture_path) override;
  void Recognise(int language_id) override;
  RecognisedWords Words() override;
  void Close() override;

 private:
  explicit ModiRecogniser(IDispatch* document) : document_(document) {}
  IDispatch* document_;
  bool open_ = false;
};

}  // namespace screen_capture
