#pragma once
// The resources built into the program from assets/: the configuration JSON and the language
// files. The program never reads them from disk.

#include <string_view>

namespace trivok::embedded {

extern const std::string_view configJson;
extern const std::string_view langEn;
extern const std::string_view langRu;

}  // namespace trivok::embedded
