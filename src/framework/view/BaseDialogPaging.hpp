#pragma once
// The page dots under a paged dialog: a row of dot pictures, the first of them the marked one,
// which shows the current page by trading places with the dot of that page. A page outside the
// row is refused with a warning and changes nothing.

#include <memory>
#include <vector>

#include "platform/display/Node.hpp"

namespace trivok {

class BaseDialogPaging {
  public:
    // The marked dot first, then the plain dots, each at the place it has now.
    explicit BaseDialogPaging(std::vector<NodePtr> items = {});
    void initItems(const std::vector<NodePtr>& items);

    [[nodiscard]] int page() const { return _page; }
    void setPage(int page);
    [[nodiscard]] int maximumPage() const { return int(_items.size()) - 1; }

  private:
    std::vector<NodePtr> _items;
    std::vector<Point> _pos;
    int _page = 0;
};

}  // namespace trivok
