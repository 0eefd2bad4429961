// The values that cross the order service's boundary (COM or kvx): the
// shared boundary values, under the service's own names.
#pragma once

#include "common/boundary_value.h"

namespace order_service {

using common::Text;

using common::DeepCopy;
using common::Object;
using common::ObjectRef;
using common::SameValue;
using common::ServiceObject;
using common::Value;
using common::VariantArray;

}  // namespace order_service
