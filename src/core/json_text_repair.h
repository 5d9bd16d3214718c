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

}  // namespace mirelo::core
