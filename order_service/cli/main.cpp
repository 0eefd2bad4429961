// Entry point of the kvx tool; on Windows it takes the wide command line,
// writes UTF-8 to the console and reads typed answers as UTF-8 too.
#include <iostream>
#include <string>
#include <vector>

#include "common/text.h"
#include "order_service/cli/kvx_app.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#include <shellapi.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
// Lines typed at the console, read as UTF-16 and handed on as UTF-8 (the
// console's narrow input is in its code page and loses what it cannot hold).
class ConsoleInput : public std::streambuf {
 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    wchar_t wide[512];
    DWORD read = 0;
    if (!ReadConsoleW(GetStdHandle(STD_INPUT_HANDLE), wide, 512, &read, nullptr) || read == 0)
      return traits_type::eof();
    line_ = common::ToUtf8(std::u16string(wide, wide + read));
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::string line_;
};

bool IsTerminal() { return _isatty(_fileno(stdin)) && _isatty(_fileno(stderr)); }
#else
bool IsTerminal() { return isatty(STDIN_FILENO) && isatty(STDERR_FILENO); }
#endif

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
#ifdef _WIN32
  // The narrow arguments are in the ANSI code page and lose what it cannot
  // hold; the wide command line has every character.
  (void)argc;
  (void)argv;
  int count = 0;
  if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 1; i < count; ++i) args.push_back(common::ToUtf8(std::u16string(wide[i], wide[i] + wcslen(wide[i]))));
    LocalFree(wide);
  }
  // Output is UTF-8 bytes; a console shows it right once told so.
  SetConsoleOutputCP(CP_UTF8);
  ConsoleInput console_input;
  std::istream console(&console_input);
  std::istream* terminal = IsTerminal() ? &console : nullptr;
#else
  args.assign(argv + 1, argv + argc);
  std::istream* terminal = IsTerminal() ? &std::cin : nullptr;
#endif
  std::ios::sync_with_stdio(false);
  // Questions are asked only where a person sees them and can answer:
  // standard input and standard error both a terminal.
  return kvx::RunKvx(args, std::cin, std::cout, std::cerr, terminal);
}
