// Parsing kvx calls and converting their arguments.
#include "order_service/cli/call_parser.h"

#include "common/numbers.h"
#include "order_service/cli/line_tokens.h"
#include "order_service/cli/member_help.h"
#include "order_service/cli/usage_error.h"
#include "order_service/service/sql_text.h"

namespace kvx {
namespace {

using order_service::MemberKind;
using order_service::MemberSpec;
using order_service::ParamSpec;
using order_service::Value;
using order_service::ValueType;
using order_service::VariantArray;

std::string Utf8(const char16_t* s) { return common::ToUtf8(s); }

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// A whole decimal number as a macro would write it: sign, digits, point,
// exponent with E or D; blanks around it allowed. That is the number text a
// statement takes bare, with D as a second exponent letter, so the check is
// that one (a linear scan: argument lengths are the caller's choice).
bool IsNumber(const std::string& s) {
  constexpr char kBlanks[] = " \t\n\v\f\r";
  const size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string::npos) return false;
  common::Text number = common::FromUtf8(s.substr(first, s.find_last_not_of(kBlanks) - first + 1));
  for (char16_t& c : number)
    if (c == u'D' || c == u'd') c = u'E';
  return order_service::IsNumberText(number);
}

Value ToBoolean(const std::string& word, const std::string& what) {
  const std::string w = Lower(word);
  if (w == "true" || w == "-1") return true;
  if (w == "false" || w == "0") return false;
  throw UsageError(what + ": \"" + word + "\" is not a Boolean (True, False, -1 or 0)");
}

Value ToArray(const std::string& word, const std::string& what) {
  if (word.size() < 2 || word.front() != '(' || word.back() != ')')
    throw UsageError(what + ": \"" + word + "\" is not an array; write () or (a,b,c) (in a shell: '()'), or leave a last one off");
  auto array = std::make_shared<VariantArray>();
  const std::string inside = word.substr(1, word.size() - 2);
  if (!inside.empty())
    for (common::Text& item : common::Split(common::FromUtf8(inside), u","))
      array->items.emplace_back(std::move(item));
  return array;
}

Value Convert(const std::string& word, ValueType type, const std::string& what) {
  switch (type) {
    case ValueType::String:
      return common::FromUtf8(word);
    case ValueType::Boolean:
      return ToBoolean(word, what);
    case ValueType::VariantArray:
      return ToArray(word, what);
    case ValueType::Int16:
    case ValueType::Int32:
    case ValueType::Single:
    case ValueType::Double: {
      if (!IsNumber(word)) throw UsageError(what + ": \"" + word + "\" is not a number");
      const double v = common::NumericValue(common::FromUtf8(word));
      if (type == ValueType::Int16) return common::ToInteger(v);
      if (type == ValueType::Int32) return common::ToLong(v);
      if (type == ValueType::Single) return common::ToSingle(v);
      return v;
    }
    case ValueType::Object:
      if (Lower(word) == "nothing") return order_service::Object{};
      throw UsageError(what + ": kvx can only set an object to Nothing");
    case ValueType::None:
      break;
  }
  throw UsageError(what + ": no value can be given");
}

// Converts, keeping a number that does not fit its type as the call's error.
void ConvertInto(ParsedCall& call, const std::string& word, ValueType type, const std::string& what) {
  try {
    call.args.push_back(Convert(word, type, what));
  } catch (const common::ScriptError& e) {
    if (!call.conversion_error) call.conversion_error = e;
    call.args.emplace_back();
  }
}

ParsedCall ParseProperty(const MemberSpec& m, const std::vector<std::string>& words) {
  ParsedCall call;
  call.member = &m;
  const std::string name = Utf8(m.name);
  if (words.size() == 1) {
    call.op = CallOp::Get;
    return call;
  }
  if (words.size() != 3 || words[1] != "=")
    throw UsageError(name + " is a property: write " + name + " to read it or " + name + " = VALUE to put it");
  call.op = CallOp::Put;
  ConvertInto(call, words[2], m.result, name);
  return call;
}

ParsedCall ParseCallWords(const std::vector<std::string>& words) {
  if (words.empty()) throw UsageError("no member named");
  const MemberSpec* m = order_service::FindMember(common::FromUtf8(words[0]));
  if (!m) {
    const std::string nearest = NearestMember(words[0]);
    throw UsageError("unknown member " + words[0] + (nearest.empty() ? "" : " (did you mean " + nearest + "?)") +
                     "; kvx help call lists every member");
  }
  if (m->kind != MemberKind::Method) return ParseProperty(*m, words);

  const std::string name = Utf8(m->name);
  const size_t given = words.size() - 1;
  if (given > m->params.size())
    throw UsageError(name + " takes at most " + std::to_string(m->params.size()) + " argument" +
                     (m->params.size() == 1 ? "" : "s") + ", not " + std::to_string(given));
  ParsedCall call;
  call.member = m;
  for (size_t i = 0; i < m->params.size(); ++i) {
    const ParamSpec& p = m->params[i];
    const std::string what = name + " argument " + Utf8(p.name);
    if (i < given) {
      ConvertInto(call, words[i + 1], p.type, what);
    } else if (p.optional) {
      call.args.push_back(p.default_value);
    } else if (p.type == ValueType::VariantArray) {
      // An array the method fills is passed empty when left off, as a
      // macro passes an array it has only declared.
      call.args.push_back(std::make_shared<VariantArray>());
    } else {
      throw UsageError(what + " is missing");
    }
  }
  return call;
}

}  // namespace

ParsedCall ParseCall(const std::vector<std::string>& words) {
  try {
    return ParseCallWords(words);
  } catch (const UsageError& e) {
    throw UsageError(e.what(), false);  // the call is wrong, not kvx's command line
  }
}

std::vector<ParsedCall> ParseScript(std::string_view script, const std::string& source) {
  std::vector<ParsedCall> calls;
  if (script.substr(0, 3) == "\xEF\xBB\xBF") script.remove_prefix(3);  // UTF-8 byte order mark
  size_t line_no = 0;
  while (!script.empty()) {
    ++line_no;
    const size_t end = script.find('\n');
    const std::string_view line = script.substr(0, end);
    script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
    try {
      const std::vector<std::string> words = SplitLine(line);
      if (!words.empty()) calls.push_back(ParseCall(words));
    } catch (const UsageError& e) {
      throw UsageError(source + ":" + std::to_string(line_no) + ": " + e.what(), false);
    }
  }
  return calls;
}

}  // namespace kvx
