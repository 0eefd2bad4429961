// The operating system's side of the Tesseract backend: starting a program
// and watching for its end.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace screen_capture {

class RunningProgram {
 public:
  virtual ~RunningProgram() = default;
  // Waits at most milliseconds for the program to end. Its exit status once
  // it has ended (a crash counts as a non-zero status); nothing while it runs
  // or when its end cannot be seen, after waiting the whole time.
  virtual std::optional<int> WaitForEnd(int milliseconds) = 0;
  // False where the end of the program cannot be seen at all: a Linux program
  // started by a Windows program under Wine gets no usable process handle.
  virtual bool EndVisible() const = 0;
  // Ends the program if it still runs (where its end can be seen).
  virtual void Stop() = 0;
};

using EnvironmentVariables = std::vector<std::pair<std::string, std::string>>;

class ProgramRunner {
 public:
  virtual ~ProgramRunner() = default;
  // Starts the program with the arguments (UTF-8) in the working folder, its
  // output and error streams discarded, the environment of this process plus
  // the variables given. Null when it cannot be started.
  virtual std::unique_ptr<RunningProgram> Start(const std::filesystem::path& program,
                                                const std::vector<std::string>& arguments,
                                                const std::filesystem::path& working_folder,
                                                const EnvironmentVariables& environment) = 0;
  // This process's identifier, for names of work files no other run shares.
  virtual unsigned long ProcessId() const = 0;
};

// The runner of this platform.
std::unique_ptr<ProgramRunner> PlatformProgramRunner();

}  // namespace screen_capture
