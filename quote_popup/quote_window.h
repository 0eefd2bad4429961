// The quote window, one per process and shared by every WinQUOLANIACOM
// object: a borderless top-most popup titled "自动报价" whose background
// picture draws its chrome; it shows the last answer in Text1 and owns the
// UDP peer udpPeerA.
// Dragging by the background, closing by the cross (Label1), copying to the
// clipboard and closing by "复制信息" (Label2). Closing releases the socket.
#pragma once

#include <windows.h>

#include "common/text.h"
#include "quote_popup/udp_peer.h"

namespace quote_popup {

class QuoteWindow {
 public:
  static QuoteWindow& Instance();

  // Creates the window when there is none (centred on the screen, top-most)
  // and shows it without making it modal.
  void Show();
  bool IsOpen() const { return window_ != nullptr; }
  HWND Handle() const { return window_; }

  // udpPeerA; bound by Bind() to the window's arrival notifications.
  UdpPeer& Peer() { return peer_; }
  void BindPeer();

  // Closes and unloads the window, releasing the socket.
  void Close();

 private:
  QuoteWindow() = default;
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void Create();
  void Paint();
  void OnArrival();
  void CopyAndClose();
  void OnPress(int x, int y, bool left_button);
  void OnRelease(int x, int y);

  HWND window_ = nullptr;
  HWND text1_ = nullptr;
  HFONT text_font_ = nullptr;
  HBITMAP picture_ = nullptr;  // the background picture
  UdpPeer peer_;
  int pressed_label_ = 0;     // 1 or 2 while a press on a label waits for its release
  bool in_arrival_ = false;   // an arrival is being shown (it lets messages through)
  bool arrival_waiting_ = false;
};

}  // namespace quote_popup
