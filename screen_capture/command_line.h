// Snipz's command line: the keyword "SnipzCREEN" and the language digit that ends it.
#pragma once

#include <string_view>

namespace screen_capture {

// The program's arguments as the caller passed them: the full process command
// line without the program name (quoted or not) and the blanks after it.
std::u16string_view ArgumentsOf(std::u16string_view full_command_line);

// What the start-up does with the arguments, in the order it checks them.
struct StartRequest {
  // Shorter than the keyword plus one character: end before touching any file.
  bool long_enough = false;
  // Begins with the keyword (checked after the old picture is deleted).
  bool has_keyword = false;
  // Numeric value of the last character; a non-digit counts as 0.
  int language_digit = 0;

  bool Captures() const { return long_enough && has_keyword; }
};

StartRequest ReadStartRequest(std::u16string_view arguments);

}  // namespace screen_capture
