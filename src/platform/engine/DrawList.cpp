#include "platform/engine/DrawList.hpp"

#include <deque>
#include <unordered_map>

namespace rr {
namespace {

struct NameTable {
    std::deque<std::string> names{std::string{}};  // deque: references to names stay valid
    std::unordered_map<std::string_view, std::uint32_t> ids;
};

NameTable& Table() {
    static NameTable table;
    return table;
}

}  // namespace

PictureId PictureNames::Intern(std::string_view reference) {
    if (reference.empty())
        return PictureId{};
    NameTable& table = Table();
    if (auto it = table.ids.find(reference); it != table.ids.end())
        return PictureId{it->second};
    const auto id = static_cast<std::uint32_t>(table.names.size());
    const std::string& stored = table.names.emplace_back(reference);
    table.ids.emplace(stored, id);
    return PictureId{id};
}

const std::string& PictureNames::Name(PictureId id) {
    const NameTable& table = Table();
    return id.value < table.names.size() ? table.names[id.value] : table.names.front();
}

}  // namespace rr
