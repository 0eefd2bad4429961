// The registration script as a process of its own: started minimised, its
// output collected through a pipe, and its exit status awaited.
#pragma once

#include <windows.h>

#include <string>

#include "common/text.h"

namespace installer {

class ScriptProcess {
 public:
  ScriptProcess() = default;
  ScriptProcess(const ScriptProcess&) = delete;
  ScriptProcess& operator=(const ScriptProcess&) = delete;
  ~ScriptProcess();

  // Starts `path` (a batch file) with `arguments`, its window minimised and
  // active. False with the system's error code when it cannot be started.
  bool Start(const common::Text& path, const common::Text& arguments, DWORD* error);

  // Waits at most `seconds` for the script to end, collecting what it
  // writes; with `pump`, the calling thread's window messages are processed
  // meanwhile so the window stays responsive. False when it has not ended.
  bool Wait(int seconds, bool pump);

  DWORD exit_status() const { return exit_status_; }
  // What the script wrote, in the console's code page, as UTF-16.
  common::Text output() const;

 private:
  void Drain();

  HANDLE process_ = nullptr;
  HANDLE output_ = nullptr;
  std::string collected_;
  DWORD exit_status_ = 0;
};

}  // namespace installer
