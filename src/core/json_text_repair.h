#pragma once

#include <string>

namespace mirelo::core {

// Stored text is mended, never refused whole: one bad character must cost only itself.

// Replaces every ill-formed UTF-8 sequence with U+FFFD, one for each maximal subpart (the
// Unicode recommendation, and the same bytes a strict JSON reader refuses); true when anything
// was replaced.
bool mendUtf8(std::string& bytes);

// Inside the strings of a JSON text, replaces each \u escape of a surrogate that is not part of
// a high-low pair with \ufffd; true when anything was replaced. Text outside strings is left
// alone, so a text that is not JSON stays as broken as it was.
bool mendLoneSurrogateEscapes(std::string& json);

// Outside the strings of a JSON text, replaces each number too large for a double (1e999, or
// four hundred digits) with null; true when anything was replaced. Such a number is valid JSON
// grammar that no reader can hold, so it costs only its own value.
bool mendOverflowingNumbers(std::string& json);

}  // namespace mirelo::core
