#pragma once
// Writes a JSON value in the pickle serialisation (protocol 3): maps as dicts,
// arrays as lists, text, integers, floats, booleans and null. Used for the
// settings entry of the legacy project format.

#include <QByteArray>

#include <nlohmann/json_fwd.hpp>

namespace pickleWriter {

// The revision rules are keyed by numbers (and null) in the legacy form:
// with `numericKeys`, map keys at the path "revisions" > "rules" that read as
// integers are written as integers, and "null" as None.
QByteArray write(const nlohmann::json &value, bool numericRuleKeys = true);

} // namespace pickleWriter
