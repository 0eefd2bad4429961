// MODI first (machines that still have it), Tesseract otherwise.
#include "screen_capture/recognition/choose_recogniser.h"

#include "screen_capture/recognition/modi_recogniser.h"
#include "screen_capture/recognition/tesseract_recogniser.h"

namespace screen_capture {

std::unique_ptr<Recogniser> ChooseRecogniser() {
  if (auto modi = ModiRecogniser::IfRegistered()) return modi;
  if (auto tesseract = TesseractRecogniser::IfFound()) return tesseract;
  return nullptr;
}

}  // namespace screen_capture
