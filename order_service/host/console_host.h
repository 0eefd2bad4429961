// The host of the kvx tool: message boxes printed on standard error and
// answered as the user said beforehand or asked on the terminal, a clock and
// Windows directory that may be replaced, and the real file system.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <vector>

#include "order_service/host/host.h"

namespace order_service {

// One message box as it was shown and answered.
struct ShownBox {
  int flags = 0;
  Text caption;
  Text text;
  int button = kIdOk;
};

// How a box with OK and Cancel is answered (a box with OK alone can only be
// closed with OK).
enum class BoxAnswer {
  kAsk,     // asked on the terminal; Cancel when there is none, so nothing unconfirmed goes on
  kOk,      // OK, as given beforehand
  kCancel,  // Cancel, as given beforehand
};

struct ConsoleHostOptions {
  std::optional<Text> windows_directory;  // replaces the system's
  std::optional<common::DateTime> now;    // a fixed clock instead of the real one
  BoxAnswer answer = BoxAnswer::kAsk;
};

class ConsoleHost : public Host {
 public:
  // terminal: where a person types answers (the box is shown on err), or
  // nullptr when no one is there to ask.
  ConsoleHost(ConsoleHostOptions options, std::ostream& err, std::istream* terminal = nullptr)
      : options_(std::move(options)), err_(err), terminal_(terminal) {}

  int ShowMessageBox(const Text& text, int flags, const Text& caption) override;
  void ProcessPendingMessages() override;
  common::DateTime Now() override;
  Text WindowsDirectory() override;
  FileContents ReadNormalFile(const Text& path) override;
  FileStamp NormalFileStamp(const Text& path) override;

  // The boxes shown since the last call, in order; clears the list.
  std::vector<ShownBox> TakeBoxes();

 private:
  int AnswerOkCancel();

  ConsoleHostOptions options_;
  std::ostream& err_;
  std::istream* terminal_;
  std::vector<ShownBox> boxes_;
};

}  // namespace order_service
