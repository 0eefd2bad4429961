// The kvx tool as a function of its arguments and streams, so it can be run
// in-process by tests as well as from main.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace kvx {

// args without the program name, in UTF-8. Returns the exit status: 0 done,
// 1 when a call failed or took its failure path or a file or the database
// failed, 2 for a usage error. terminal is where a person can answer kvx's
// questions (message boxes, confirmations), or nullptr when no one can.
int RunKvx(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           std::istream* terminal = nullptr);

}  // namespace kvx
