/*
 * Builds one tappable row per text and shows the tapped one through a format string. Read must run
 * before Awake, which uses the rows and texts it fills.
 */
#include "scenes/ListExample.hpp"

#include <cstddef>
#include <vector>

#include "platform/scene/GameObject.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"

namespace rr {

void ListExample::Read(SceneFields& fields) {
    rows.Read(fields);
    pickedText = &fields.Ref<Text>("picked");
    pickedFormat = fields.String("pickedFormat");
    texts = fields.Strings("rows");
}

void ListExample::Awake() {
    rows.Bind(gameObject());
    rows.Show(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Button& row = rows.At(i);
        row.gameObject().Get<Text>("Label").text = texts[i];
        // The index is captured by value but texts[i] is read at the tap, so `texts` must not
        // shrink after Awake.
        AddTo(row.onClick.AddListener([this, i] { Pick(static_cast<int>(i), texts[i]); }), *this);
    }
}

void ListExample::Pick(int index, const std::string& row) {
    picked = index;
    std::string shown = pickedFormat;
    const std::string key = "{row}";
    // Only the first {row} is replaced: "Got {row}" with "Tea" gives "Got Tea". A format without
    // it is shown unchanged.
    if (const std::size_t at = shown.find(key); at != std::string::npos)
        shown.replace(at, key.size(), row);
    pickedText->text = shown;
}

}  // namespace rr
