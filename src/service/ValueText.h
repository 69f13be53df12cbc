#pragma once

#include "objectstore/RepVal.h"
#include "service/FieldValue.h"

#include <QString>

#include <optional>

// The texts of values in record XML and in filters, as the program writes and reads them.
namespace ValueText {

// Booleans "1" or "0", integers in decimal, doubles with the fewest digits that read back
// as the same double ("0.5"; scientific as in "5.83E-7" below 0.00001 and from 10^15 on),
// bytes in Base64 on one line, nothing as an empty text.
QString Format(const TFieldValue& Value);

// The value of a field of type Type written as Text; std::nullopt when the text is no
// value of that type. Booleans and Integers take an integer (a Boolean stores 1 for any
// value but 0, an Integer must fit 32 bits), Doubles a finite decimal or scientific
// number with "." as separator, texts anything, binary fields Base64 (line breaks allowed;
// an empty text is no bytes).
std::optional<TFieldValue> Parse(const QString& Text, TFieldType Type);

// A finite number in decimal or scientific notation: an integer when the text is one,
// else a double.
std::optional<TFieldValue> ParseNumber(const QString& Text);

} // namespace ValueText
