// Form1, the installer's one window: the CorelDRAW version list, the install
// button, the notice line with its hidden "debug" switch and the debug log.
#pragma once

#include <windows.h>

#include "installer/detection.h"

namespace installer {

class Form1 {
 public:
  // Runs the detection, then creates and shows the window centred on the screen.
  bool Create(HINSTANCE instance, int show);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wp, LPARAM lp);
  // Frame1's own painting: the caption light grey on black.
  static LRESULT CALLBACK FrameProcedure(HWND frame, UINT message, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT message, WPARAM wp, LPARAM lp);
  void CreateControls(HINSTANCE instance);
  void DrawButton(const DRAWITEMSTRUCT& item);
  void OnInstallClick();
  void OnText2Change();

  HWND window_ = nullptr;
  HWND command1_ = nullptr, frame1_ = nullptr, list1_ = nullptr, text1_ = nullptr, text2_ = nullptr;
  HWND command3_ = nullptr, image2_ = nullptr, tooltip_ = nullptr;
  HFONT font_ = nullptr;
  HBRUSH black_ = nullptr;
  bool warned_ = false;
  // The window state of start-up, which the install reads.
  common::Text windows_dir_;
  common::Text install_folder_;
  Detection found_;
};

}  // namespace installer
