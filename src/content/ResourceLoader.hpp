#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"

namespace rr {

class PlayerBaseData;
class Quest;

// Finds authored assets by path in the catalogue (GameServices::Assets()) and converts them.
// A missing asset raises AssetNotFoundError and a malformed one JsonError or ContentError, each
// naming the file and the field.
class ResourceLoader {
public:
    // The record of the asset of kind TAsset at `path`.
    template <class TAsset>
    static typename TAsset::DataType Load(std::string_view path) {
        return TAsset::Read(path).Data();
    }
    // The records of every asset in `folder`, in ascending asset name.
    template <class TAsset>
    static std::vector<typename TAsset::DataType> LoadList(std::string_view folder) {
        std::vector<typename TAsset::DataType> out;
        for (const std::string& path : GameServices::Assets().List(folder)) {
            out.push_back(Load<TAsset>(path));
        }
        return out;
    }

    // "GameData/PlayerBaseData/Player{0:0000}"
    static PlayerBaseData LoadPlayerBaseData(std::int64_t id);
    static std::vector<PlayerBaseData> LoadPlayerBaseDataList();
    // "GameData/Quest/Quest{0:00000}"
    static Quest LoadQuest(std::int64_t id);
    static std::vector<Quest> LoadQuestList();

    static std::string PlayerBaseDataPath(std::int64_t id);
    static std::string QuestPath(std::int64_t id);
    // The decimal digits of `id` padded with leading zeros to `width` (a minus sign first).
    static std::string ZeroPadded(std::int64_t id, int width);

    static constexpr std::string_view PlayerBaseDataFolder = "GameData/PlayerBaseData";
    static constexpr std::string_view QuestFolder = "GameData/Quest";
};

}  // namespace rr
