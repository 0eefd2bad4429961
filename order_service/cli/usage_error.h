// A command line or script that kvx cannot run as written (exit status 2).
#pragma once

#include <stdexcept>
#include <string>

namespace kvx {

class UsageError : public std::runtime_error {
 public:
  // show_usage: whether a line pointing at kvx's usage follows the error; it
  // helps with a mistyped command or option, not with a call or a script line.
  explicit UsageError(const std::string& what, bool show_usage = true)
      : std::runtime_error(what), show_usage_(show_usage) {}
  bool show_usage() const { return show_usage_; }

 private:
  bool show_usage_;
};

}  // namespace kvx
