#pragma once

#include <cstddef>
#include <string_view>

namespace kvr {

/// The decimal number written in the characters [position, position + width) of text. Characters
/// beyond the end of text count as absent; leading white space is skipped, the conversion stops at the
/// first character that is not a digit, and no digit at all gives 0. Stored texts are read this
/// way so that a short or damaged field never fails a read.
int DecimalField(std::string_view text, std::size_t position, std::size_t width);

} // namespace kvr
