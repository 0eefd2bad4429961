// Programs started with posix_spawn and watched with waitpid.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

#include "screen_capture/recognition/program_runner.h"

extern char** environ;

namespace screen_capture {

namespace {

constexpr int kWaitSliceMs = 5;

void SleepMs(int milliseconds) {
  timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  nanosleep(&pause, nullptr);
}

int StatusOf(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return 1;
}

class PosixProgram : public RunningProgram {
 public:
  explicit PosixProgram(pid_t pid) : pid_(pid) {}
  ~PosixProgram() override { Stop(); }

  std::optional<int> WaitForEnd(int milliseconds) override {
    if (status_) return status_;
    for (int waited = 0;; waited += kWaitSliceMs) {
      int wait_status = 0;
      pid_t got = waitpid(pid_, &wait_status, WNOHANG);
      if (got == pid_) return status_ = StatusOf(wait_status);
      if (got < 0) return status_ = 1;  // not our child any more: nothing to wait for
      if (waited >= milliseconds) return std::nullopt;
      SleepMs(kWaitSliceMs);
    }
  }

  bool EndVisible() const override { return true; }

  void Stop() override {
    if (status_) return;
    kill(pid_, SIGKILL);
    int wait_status = 0;
    status_ = waitpid(pid_, &wait_status, 0) == pid_ ? StatusOf(wait_status) : 1;
  }

 private:
  pid_t pid_;
  std::optional<int> status_;
};

class PosixRunner : public ProgramRunner {
 public:
  std::unique_ptr<RunningProgram> Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                        const std::filesystem::path& working_folder,
                                        const EnvironmentVariables& environment) override {
    std::vector<std::string> argv_storage{program.string()};
    argv_storage.insert(argv_storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : argv_storage) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> env_storage;
    for (char** e = environ; *e; ++e) {
      bool replaced = false;
      for (const auto& [name, value] : environment)
        replaced = replaced || (std::strncmp(*e, name.c_str(), name.size()) == 0 && (*e)[name.size()] == '=');
      if (!replaced) env_storage.emplace_back(*e);
    }
    for (const auto& [name, value] : environment) env_storage.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& e : env_storage) envp.push_back(e.data());
    envp.push_back(nullptr);

    // The working folder is entered in the child only: a chdir between fork
    // and exec (posix_spawn_file_actions_addchdir_np, glibc 2.29).
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, working_folder.c_str());
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return nullptr;
    return std::make_unique<PosixProgram>(pid);
  }

  unsigned long ProcessId() const override { return static_cast<unsigned long>(getpid()); }
};

}  // namespace

std::unique_ptr<ProgramRunner> PlatformProgramRunner() { return std::make_unique<PosixRunner>(); }

}  // namespace screen_capture
