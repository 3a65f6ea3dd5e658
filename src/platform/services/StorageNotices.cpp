#include "platform/services/StorageNotices.hpp"

#include <algorithm>
#include <utility>

namespace rr {

std::vector<StorageNotice>& StorageNotices::List() {
    static std::vector<StorageNotice> list;
    return list;
}

void StorageNotices::Report(std::string text) {
    ReportKind("", std::move(text));
}

void StorageNotices::ReportKind(std::string kind, std::string text) {
    auto& list = List();
    StorageNotice notice{std::move(kind), std::move(text)};
    if (std::find(list.begin(), list.end(), notice) == list.end())
        list.push_back(std::move(notice));
}

std::vector<StorageNotice> StorageNotices::Take() {
    return std::exchange(List(), {});
}

bool StorageNotices::Pending() {
    return !List().empty();
}

}  // namespace rr
