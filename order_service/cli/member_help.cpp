// Listing the member table and suggesting a member for a misspelt name.
#include "order_service/cli/member_help.h"

#include <algorithm>
#include <vector>

#include "order_service/service/member_table.h"
#include "order_service/service/messages.h"

namespace kvx {
namespace {

using order_service::MemberKind;
using order_service::ValueType;

// The macro language's names of the types, as the macros declare them.
const char* TypeName(ValueType t) {
  switch (t) {
    case ValueType::None: return "";
    case ValueType::String: return "String";
    case ValueType::Boolean: return "Boolean";
    case ValueType::Int16: return "Integer";
    case ValueType::Int32: return "Long";
    case ValueType::Single: return "Single";
    case ValueType::Double: return "Double";
    case ValueType::VariantArray: return "Variant()";
    case ValueType::Object: return "Object";
  }
  return "";
}

// A failure result as kvx prints it: a text quoted, a Boolean as the macros write it.
std::string ResultText(const order_service::Value& v) {
  if (const auto* t = std::get_if<common::Text>(&v)) return "\"" + common::ToUtf8(*t) + "\"";
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
  return "?";
}

// The member's failure path as its table entry declares it, on one line.
std::string FailureLine(const common::FailurePath& f) {
  std::vector<std::string> parts;
  for (const order_service::Value& v : f.results) parts.push_back(ResultText(v));
  for (const char16_t* start : f.result_starts) parts.push_back("\"" + common::ToUtf8(start) + "...\"");
  for (const char16_t* start : f.box_starts)  // LoadCfgINI's box: in the legend, once
    if (std::u16string_view(start) != order_service::messages::kNoConfigFile)
      parts.push_back("a box \"" + common::ToUtf8(start) + "...\"");
  std::string line;
  for (const std::string& p : parts) line += (line.empty() ? "" : ", ") + p;
  return line;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Edits (insert, delete, replace, swap of neighbours) between a and b, case ignored.
size_t Distance(const std::string& a, const std::string& b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

}  // namespace

void WriteMemberList(std::ostream& out) {
  out << "members of the service object (VORE.WSTD), in interface order; [optional] arguments may be left off.\n"
         "Variant() is an array: (a,b,c), or () for an empty one (quoted in a shell: '()'); an array left off\n"
         "at the end of a call is passed empty: kvx call LoadVIPs, kvx call WSView A0001.\n"
         "failure: the results and boxes of a member's failure path; a call that ends so, shows a box with\n"
         "the critical or warning icon or LoadCfgINI's box (no configuration file), or fails (!!) exits 1,\n"
         "and --json says \"ok\": false.\n"
         "cannot tell: where a result does not tell a failure from a normal end.\n";
  for (const order_service::MemberSpec& m : order_service::Members()) {
    out << "  " << common::ToUtf8(m.name);
    if (m.kind == MemberKind::StringProperty) {
      out << "  (property, String: NAME to read, NAME = VALUE to put)\n";
      continue;
    }
    if (m.kind == MemberKind::ObjectProperty) {
      out << "  (property, Object: NAME to read, NAME = Nothing to clear)\n";
      continue;
    }
    for (const order_service::ParamSpec& p : m.params) {
      const std::string param = common::ToUtf8(p.name) + ":" + TypeName(p.type);
      out << ' ' << (p.optional ? "[" + param + "]" : param);
    }
    if (m.result != ValueType::None) out << " -> " << TypeName(m.result);
    out << '\n';
    const std::string failure = FailureLine(m.failure);
    if (!failure.empty()) out << "      failure: " << failure << '\n';
    if (*m.failure.cannot_tell) out << "      cannot tell: " << m.failure.cannot_tell << '\n';
  }
}

std::string NearestMember(const std::string& word) {
  std::string best;
  if (word.size() > 64) return best;  // no member name is near so long a word
  size_t best_distance = std::max<size_t>(2, word.size() / 3) + 1;  // farther is no misspelling
  for (const order_service::MemberSpec& m : order_service::Members()) {
    const std::string name = common::ToUtf8(m.name);
    const size_t d = Distance(word, name);
    if (d < best_distance) {
      best = name;
      best_distance = d;
    }
  }
  return best;
}

}  // namespace kvx
