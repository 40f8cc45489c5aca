#pragma once
// The worker's own copies of the two opening books, built into the program.

#include <string_view>

namespace trivok {

// The book text of "chess2" or "trivok"; empty for any other name.
std::string_view embeddedBook(std::string_view name);

}  // namespace trivok
