// The kvx tool's host: boxes on standard error, answered as told or asked on
// the terminal; optional fixed clock and Windows directory; the real file system.
#include "order_service/host/console_host.h"

#include <ctime>
#include <string>

#include "common/sys_dir.h"
#include "order_service/config/native_files.h"

namespace order_service {

int ConsoleHost::ShowMessageBox(const Text& text, int flags, const Text& caption) {
  err_ << "[msgbox " << flags << " \"" << common::ToUtf8(caption) << "\"] " << common::ToUtf8(text)
       << '\n';
  const int button = (flags & 0xF) == kMbOkCancel ? AnswerOkCancel() : kIdOk;
  err_.flush();
  boxes_.push_back(ShownBox{flags, caption, text, button});
  return button;
}

// OK goes on with what the box asks about; an empty line, an end of input or
// no terminal at all answer Cancel, so nothing goes on that nobody confirmed.
int ConsoleHost::AnswerOkCancel() {
  if (options_.answer == BoxAnswer::kOk) return kIdOk;
  if (options_.answer == BoxAnswer::kCancel) return kIdCancel;
  if (!terminal_) {
    err_ << "  answered Cancel: no terminal to ask (--answer ok or --yes answers OK)\n";
    return kIdCancel;
  }
  for (;;) {
    err_ << "  OK or Cancel? [o/C] ";
    err_.flush();
    std::string line;
    if (!std::getline(*terminal_, line)) {
      err_ << "\n";
      return kIdCancel;
    }
    std::string word;
    for (char c : line)
      if (c != ' ' && c != '\t' && c != '\r') word += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (word == "o" || word == "ok" || word == "y" || word == "yes") return kIdOk;
    if (word.empty() || word == "c" || word == "cancel" || word == "n" || word == "no") return kIdCancel;
  }
}

// A console tool owns no windows, so there are no window messages to pass on.
void ConsoleHost::ProcessPendingMessages() {}

common::DateTime ConsoleHost::Now() {
  if (options_.now) return *options_.now;
  const std::time_t t = std::time(nullptr);
  const std::tm* lt = std::localtime(&t);
  common::DateTime d;
  d.year = lt->tm_year + 1900;
  d.month = lt->tm_mon + 1;
  d.day = lt->tm_mday;
  d.hour = lt->tm_hour;
  d.minute = lt->tm_min;
  d.second = lt->tm_sec;
  return d;
}

Text ConsoleHost::WindowsDirectory() {
  return options_.windows_directory ? *options_.windows_directory : common::GetSysDir();
}

FileContents ConsoleHost::ReadNormalFile(const Text& path) { return ReadNormalFileFrom(path); }

FileStamp ConsoleHost::NormalFileStamp(const Text& path) { return NormalFileStampOf(path); }

std::vector<ShownBox> ConsoleHost::TakeBoxes() {
  std::vector<ShownBox> out;
  out.swap(boxes_);
  return out;
}

}  // namespace order_service
