// A member table entry of a COM class (name, dispatch identifier, kind,
// parameters with their types and optional defaults, result type, and the
// calls behind it), generic over the object the calls act on; one table per
// class drives the dispatch glue (and, for the order service, the kvx tool).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "common/boundary_value.h"

namespace common {

enum class ValueType { None, String, Boolean, Int16, Int32, Single, Double, VariantArray, Object };

enum class MemberKind {
  Method,          // called; may have a result
  StringProperty,  // get and put
  ObjectProperty,  // get and set by reference
};

// How a caller tells that a method took its failure path, when the method
// reports failures through its result and its boxes instead of failing the
// call: the results it fails with, and the boxes it shows only then. A box
// with the critical or warning icon always means the failure path.
struct FailurePath {
  std::vector<Value> results;                // results that mean failure, compared exactly
  std::vector<const char16_t*> result_starts;  // text results that begin so (a detail follows)
  std::vector<const char16_t*> box_starts;     // boxes without those icons whose text begins so
  // What a result cannot tell: a result that a failure and a normal end can
  // both give. Empty when the result always tells.
  const char* cannot_tell = "";
};

struct ParamSpec {
  const char16_t* name;
  ValueType type;
  bool optional = false;
  Value default_value{};  // used when an optional argument is left off
};

template <typename Target>
struct MemberSpec {
  // Invokes a method: args hold one value per parameter (missing optionals
  // already replaced by their defaults), converted to the parameter types;
  // the method may change them (every parameter is by reference). Throws
  // common::ScriptError for a failure that reaches the caller as a failed
  // call.
  using MethodFn = std::function<Value(Target&, std::vector<Value>& args)>;
  using GetFn = std::function<Value(const Target&)>;
  using PutFn = std::function<void(Target&, const Value&)>;

  const char16_t* name;
  int32_t dispid;
  MemberKind kind;
  ValueType result;  // the property's type for properties
  std::vector<ParamSpec> params;
  MethodFn call;  // methods
  GetFn get;      // properties
  PutFn put;      // properties (put for strings, set for objects)
  FailurePath failure{};  // methods that report failures in their result or boxes
};

}  // namespace common
