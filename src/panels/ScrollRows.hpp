#pragma once

// The rows of a scrolling list, made from one row prefab as they are needed, so that a list has
// a row for every entry whatever the content holds: row i hangs from the top of the scroll
// view's content, half the padding plus i * rowStep down, and the content is as tall as its rows
// (at least the view). A list component reads its entry through Read, binds in Awake and shows
// its entries with Show, then fills At(i) for each.

#include <cstddef>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/scene/GameObject.hpp"

namespace rr {

class RectTransform;
class SceneFields;
class ScrollView;

class ScrollRowsBase {
public:
    // "scrollRect" (a ScrollView with its content), "row" (the row prefab), "rowStep" (canvas
    // units from one row's top to the next, above 0) and "padding" (added once to the height).
    void Read(SceneFields& fields);
    // Takes the scroll view's content, which may be read after the list; `owner` names errors.
    void Bind(const GameObject& owner);
    ScrollView& View() const { return *scrollRect_; }

protected:
    // Sizes the content for `count` rows and keeps the scroll inside it.
    void Fit(std::size_t count);
    GameObject& MakeRow(std::size_t index);
    [[noreturn]] void FailNoCell(const std::type_info& cell) const;

private:
    ScrollView* scrollRect_ = nullptr;
    RectTransform* content_ = nullptr;
    std::string prefab_;
    std::string owner_;
    float rowStep_ = 0.0f;
    float padding_ = 0.0f;
};

template <class Cell>
class ScrollRows : public ScrollRowsBase {
public:
    // Shows rows 0 .. count-1 (making any that are missing) and hides the others.
    void Show(std::size_t count) {
        Fit(count);
        for (Cell* cell : cells_)
            cell->gameObject().SetActive(false);
        for (std::size_t i = 0; i < count; ++i)
            At(i).gameObject().SetActive(true);
    }
    // Row `index`, made now if it does not exist yet.
    Cell& At(std::size_t index) {
        while (cells_.size() <= index) {
            Cell* cell = MakeRow(cells_.size()).template GetComponent<Cell>();
            if (cell == nullptr)
                FailNoCell(typeid(Cell));
            cells_.push_back(cell);
        }
        return *cells_[index];
    }
    // The rows made so far, top to bottom; those beyond the entries shown are hidden.
    const std::vector<Cell*>& Cells() const { return cells_; }

private:
    std::vector<Cell*> cells_;
};

}  // namespace rr
