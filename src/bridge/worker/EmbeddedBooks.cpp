#include "bridge/worker/EmbeddedBooks.hpp"

namespace trivok {

namespace embedded {
// Built from assets/misc/openings (see this folder's CMakeLists.txt).
extern const std::string_view bookChess2;
extern const std::string_view bookTrivok;
}  // namespace embedded

std::string_view embeddedBook(std::string_view name) {
    if (name == "chess2") return embedded::bookChess2;
    if (name == "trivok") return embedded::bookTrivok;
    return {};
}

}  // namespace trivok
