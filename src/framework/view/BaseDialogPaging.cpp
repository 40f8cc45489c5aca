/*
 * Shows the current page by swapping the first dot with the dot at the page's index, using places
 * recorded when the dots were added.
 */
#include "framework/view/BaseDialogPaging.hpp"

#include "framework/utils/Log.hpp"

namespace trivok {

BaseDialogPaging::BaseDialogPaging(std::vector<NodePtr> items) {
    initItems(items);
}

void BaseDialogPaging::initItems(const std::vector<NodePtr>& items) {
    for (const NodePtr& item : items) {
        // Skipping nulls keeps both lists in step, index for index.
        if (!item) continue;
        _items.push_back(item);
        _pos.push_back({item->x(), item->y()});
    }
}

void BaseDialogPaging::setPage(int page) {
    if (page < 0 || page > maximumPage()) {
        Log::warn("BaseDialogPaging :: no page", page, "of", maximumPage() + 1);
        return;
    }
    _page = page;
    // Undoes the previous swap first; otherwise going from page 1 to 2 would leave dot 1 in the
    // first place.
    for (std::size_t i = 0; i < _items.size(); ++i)
        _items[i]->setPosition(_pos[i].x, _pos[i].y);
    if (page == 0) return;
    const auto p = std::size_t(page);
    _items[0]->setPosition(_pos[p].x, _pos[p].y);
    _items[p]->setPosition(_pos[0].x, _pos[0].y);
}

}  // namespace trivok
