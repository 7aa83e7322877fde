#pragma once
// platform::Variant <-> COM VARIANT.

#include <oaidl.h>

#include "platform/automation_client.h"

namespace quirewell::platform::windows {

// Fills an empty (VariantInit'ed) VARIANT; texts become BSTRs that the caller
// frees with VariantClear.
void toComVariant(const Variant& value, VARIANT& out);

// Reads a result: texts, integers, doubles and Booleans keep their kind; any
// other type is converted to text where COM can, else it reads as no value.
Variant fromComVariant(const VARIANT& value);

}  // namespace quirewell::platform::windows
