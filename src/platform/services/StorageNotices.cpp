#include "platform/services/StorageNotices.hpp"

#include <algorithm>
#include <utility>

namespace rr {

std::vector<std::string>& StorageNotices::List() {
    static std::vector<std::string> list;
    return list;
}

void StorageNotices::Report(std::string text) {
    auto& list = List();
    if (std::find(list.begin(), list.end(), text) == list.end())
        list.push_back(std::move(text));
}

std::vector<std::string> StorageNotices::Take() {
    return std::exchange(List(), {});
}

bool StorageNotices::Pending() {
    return !List().empty();
}

}  // namespace rr
