#pragma once

#include "online/DreamFactoryXml.h"

#include <QByteArray>

#include <optional>
#include <vector>

// The records of a reply in the plain form the record service writes: an optional UTF-8
// declaration, a root holding only "resource" elements, each holding only field elements
// with text, no attributes, comments or other markup, the five predefined entities, and
// whitespace between elements. A full XML parser spends most of a table's load on what
// such a reply never has. std::nullopt for anything else, which the parser then reads:
// whatever this accepts, the parser reads the same.
namespace PlainReply {

std::optional<std::vector<TReplyRecord>> Records(const QByteArray& Body);

} // namespace PlainReply
