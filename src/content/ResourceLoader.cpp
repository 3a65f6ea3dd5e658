/*
 * Builds asset paths from numeric ids and hands them, or a whole folder, to the loading templates.
 * The header only forward-declares the records, so the templates are instantiated here, where the
 * asset types are complete.
 */
#include "content/ResourceLoader.hpp"

#include "content/PlayerBaseDataAsset.hpp"
#include "content/QuestAsset.hpp"

namespace rr {

std::string ResourceLoader::ZeroPadded(std::int64_t id, int width) {
    // Through the unsigned magnitude, so the smallest 64-bit id has digits too.
    const bool negative = id < 0;
    // Unsigned subtraction wraps, so -12 gives 12 without negating a signed value that may not
    // fit.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(id) : static_cast<std::uint64_t>(id);
    std::string digits = std::to_string(magnitude);
    // The width counts digits only: -12 at width 5 becomes "-00012", and a longer id is kept
    // whole.
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return negative ? "-" + digits : digits;
}

std::string ResourceLoader::PlayerBaseDataPath(std::int64_t id) {
    return std::string(PlayerBaseDataFolder) + "/Player" + ZeroPadded(id, 4);
}

std::string ResourceLoader::QuestPath(std::int64_t id) {
    return std::string(QuestFolder) + "/Quest" + ZeroPadded(id, 5);
}

PlayerBaseData ResourceLoader::LoadPlayerBaseData(std::int64_t id) {
    return Load<PlayerBaseDataAsset>(PlayerBaseDataPath(id));
}

std::vector<PlayerBaseData> ResourceLoader::LoadPlayerBaseDataList() {
    return LoadList<PlayerBaseDataAsset>(PlayerBaseDataFolder);
}

Quest ResourceLoader::LoadQuest(std::int64_t id) {
    return Load<QuestAsset>(QuestPath(id));
}

std::vector<Quest> ResourceLoader::LoadQuestList() {
    return LoadList<QuestAsset>(QuestFolder);
}

}  // namespace rr
