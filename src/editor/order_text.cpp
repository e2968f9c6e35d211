#include "editor/order_text.h"

#include "editor/section.h"

namespace zorvi::editor {

std::vector<std::string> SplitOrder(std::string_view order) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < order.size()) {
        const std::size_t comma = order.find(',', start);
        if (comma == std::string_view::npos) {
            names.emplace_back(order.substr(start));
            break;
        }
        names.emplace_back(order.substr(start, comma - start));
        start = comma + 1;
    }
    return names;
}

std::string JoinOrder(const TSection* first) {
    std::string order;
    bool any = false;
    for (const TSection* s = first; s; s = s->Next) {
        if (s->Deleted) continue;
        if (any) order += ',';
        order += s->Name;
        any = true;
    }
    return order;
}

}  // namespace zorvi::editor
