#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/EnemyDataContainer.hpp"
#include "content/IContainer.hpp"
#include "records/OpeningQuest.hpp"

namespace rr {

// A quest of the opening tutorial, authored as {"sprite","abilityPoint","experience","enemies"}.
// The opening scenes name their asset's path; it is not found by id.
class OpeningQuestAsset final : public IContainer<OpeningQuest> {
public:
    // Reads the asset at `path`; a missing or malformed file raises an error naming it.
    static OpeningQuestAsset Read(std::string_view path);

    OpeningQuest Data() const override;

private:
    OpeningQuestAsset() = default;

    std::string sprite_;
    std::int32_t abilityPoint_ = 0;
    std::int32_t experience_ = 0;
    std::vector<EnemyDataContainer> enemies_;
};

}  // namespace rr
