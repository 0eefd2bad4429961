// The service object's members as kvx shows them: the list of "kvx help call"
// and the nearest name for a misspelt one.
#pragma once

#include <ostream>
#include <string>

namespace kvx {

// A short legend, then one line per member in interface order: its name, its
// parameters with their types ([optional ones] in brackets) and its result,
// or its property type; below a method, its failure path and what its result
// cannot tell.
void WriteMemberList(std::ostream& out);

// The member whose name is closest to word (letters compared without case),
// or empty when none is near enough to be meant.
std::string NearestMember(const std::string& word);

}  // namespace kvx
