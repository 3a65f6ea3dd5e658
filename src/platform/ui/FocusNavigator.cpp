#include "platform/ui/FocusNavigator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/DrawList.hpp"
#include "platform/engine/Input.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/WidgetGroup.hpp"
#include "platform/ui/WidgetRaycaster.hpp"

namespace rr {
namespace {

constexpr std::size_t kRemembered = 16;

Vec2 Centre(const PixelRect& r) {
    return Vec2{r.x + r.w / 2, r.y + r.h / 2};
}

bool Inside(const PixelRect& r, Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

// Shown and taking presses, under groups that are all fully faded in: what a finger would
// press without waiting for a panel to finish appearing.
bool Pressable(const Button& button) {
    if (!button.isActiveAndEnabled() || !button.IsInteractable() ||
        !button.transform().rectTransform())
        return false;
    return WidgetGroup::FullyFadedIn(button.transform());
}

// The list `button` is a row of, or null.
ScrollView* ListOf(const Button& button) {
    for (const Transform* t = button.transform().parent(); t != nullptr; t = t->parent()) {
        if (ScrollView* view = t->gameObject().GetComponent<ScrollView>())
            return view->isActiveAndEnabled() ? view : nullptr;
    }
    return nullptr;
}

// The button a tap at `p` would reach, as the pointer router finds it: the nearest enabled
// button at or above what the raycast hits, or null where a list takes the tap first.
const Button* ButtonAt(Scene& scene, Vec2 p, const ScrollView** list) {
    GameObject* hit = WidgetRaycaster::Raycast(scene, p);
    const Button* found = nullptr;
    for (const Transform* t = hit ? &hit->transform() : nullptr; t != nullptr; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (const ScrollView* view = o.GetComponent<ScrollView>();
            view && view->isActiveAndEnabled()) {
            *list = view;
            return found;
        }
        if (!found) {
            for (const auto& c : o.components()) {
                if (auto* b = ComponentCast<Button>(c.get()); b && b->enabled()) {
                    found = b;
                    break;
                }
            }
        }
    }
    return found;
}

// Whether a tap inside the list's area reaches the list, not something lying over it.
bool ListReachable(Scene& scene, const ScrollView& view) {
    const RectTransform* rect = view.transform().rectTransform();
    if (!rect)
        return false;
    const ScrollView* list = nullptr;
    ButtonAt(scene, Centre(rect->ScreenRect()), &list);
    return list == &view;
}

}  // namespace

FocusNavigator::FocusNavigator() = default;
FocusNavigator::~FocusNavigator() = default;

std::vector<FocusNavigator::Target> FocusNavigator::Reachable(Scene& scene) {
    std::vector<Target> out;
    const Vec2 screen = scene.screenSize();
    const PixelRect whole{0, 0, screen.x, screen.y};
    std::vector<Canvas*> canvases;
    Canvas::SortedCanvases(scene, canvases);
    std::vector<const Transform*> stack;
    for (const Canvas* canvas : canvases) {
        // Depth first, children in order: the drawing order.
        stack.assign(1, &canvas->transform());
        while (!stack.empty()) {
            const Transform* t = stack.back();
            stack.pop_back();
            const GameObject& o = t->gameObject();
            if (!o.activeSelf() || o.destroyed())
                continue;
            for (auto it = t->children().rbegin(); it != t->children().rend(); ++it)
                stack.push_back(*it);
            Button* button = o.GetComponent<Button>();
            if (!button || !Pressable(*button))
                continue;
            Target target;
            target.button = button;
            target.rect = t->rectTransform()->ScreenRect();
            if (ScrollView* view = ListOf(*button)) {
                const RectTransform* area = view->transform().rectTransform();
                if (!area || !ListReachable(scene, *view))
                    continue;
                target.view = view;
                target.inView = Inside(area->ScreenRect(), Centre(target.rect));
            } else {
                const Vec2 c = Centre(target.rect);
                const ScrollView* list = nullptr;
                if (!Inside(whole, c) || ButtonAt(scene, c, &list) != button)
                    continue;
            }
            out.push_back(target);
        }
    }
    return out;
}

Button* FocusNavigator::focused() const {
    return focus_.get();
}

void FocusNavigator::Clear() {
    Release();
    inSight_ = false;
    focus_ = Kept{};
    before_.clear();
}

void FocusNavigator::Focus(Scene& scene, Button& button) {
    shown_ = true;
    for (const Target& t : Reachable(scene)) {
        if (t.button == &button) {
            SetFocus(t);
            inSight_ = true;
            return;
        }
    }
    focus_ = Kept{&button, button.Lifetime()};
}

void FocusNavigator::SetFocus(const Target& target) {
    Button* now = focus_.get();
    if (now != target.button) {
        if (now != nullptr) {
            before_.erase(std::remove_if(before_.begin(), before_.end(),
                                         [&](const Kept& k) { return k.get() == now; }),
                          before_.end());
            before_.push_back(focus_);
            if (before_.size() > kRemembered)
                before_.erase(before_.begin());
        }
        focus_ = Kept{target.button, target.button->Lifetime()};
    }
    if (target.view != nullptr)
        ScrollIntoView(target);
}

void FocusNavigator::ScrollIntoView(const Target& target) {
    const RectTransform* area = target.view->transform().rectTransform();
    const float ppu = area->PixelsPerUnit();
    if (ppu <= 0.0f)
        return;
    const PixelRect v = area->ScreenRect();
    const PixelRect& r = target.rect;
    // Offsets grow as the content moves up (towards smaller y on the screen).
    if (r.y + r.h > v.y + v.h) {
        target.view->ScrollTo(target.view->offset() + (r.y + r.h - (v.y + v.h)) / ppu);
    } else if (r.y < v.y) {
        target.view->ScrollTo(target.view->offset() - (v.y - r.y) / ppu);
    }
}

void FocusNavigator::Settle(const std::vector<Target>& targets) {
    auto find = [&](const Button* b) -> const Target* {
        for (const Target& t : targets) {
            if (t.button == b)
                return &t;
        }
        return nullptr;
    };
    if (const Button* now = focus_.get(); now && find(now))
        return;
    for (auto it = before_.rbegin(); it != before_.rend(); ++it) {
        if (const Target* t = find(it->get())) {
            const Target chosen = *t;
            before_.erase(std::next(it).base(), before_.end());
            focus_ = Kept{};
            SetFocus(chosen);
            return;
        }
    }
    // The topmost (then leftmost) button in sight that is not a way out; a way out only when
    // there is nothing else.
    const Target* best = nullptr;
    for (const Target& t : targets) {
        if (!t.inView)
            continue;
        if (!best) {
            best = &t;
            continue;
        }
        if (best->button->cancel != t.button->cancel) {
            if (best->button->cancel)
                best = &t;
            continue;
        }
        const Vec2 a = Centre(t.rect);
        const Vec2 b = Centre(best->rect);
        if (a.y < b.y - 0.5f || (std::abs(a.y - b.y) <= 0.5f && a.x < b.x))
            best = &t;
    }
    if (best) {
        const Target chosen = *best;
        SetFocus(chosen);
    }
}

void FocusNavigator::Move(const std::vector<Target>& targets, Direction d) {
    const Button* now = focus_.get();
    const Target* from = nullptr;
    for (const Target& t : targets) {
        if (t.button == now)
            from = &t;
    }
    if (!from) {
        Settle(targets);
        return;
    }
    const Vec2 c = Centre(from->rect);
    const Vec2 dir = d == Direction::Up     ? Vec2{0, -1}
                     : d == Direction::Down ? Vec2{0, 1}
                     : d == Direction::Left ? Vec2{-1, 0}
                                            : Vec2{1, 0};
    const bool vertical = d == Direction::Up || d == Direction::Down;
    const Target* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    // First within 45 degrees of the arrow; where nothing lies there, anything ahead, so
    // that no button is out of reach.
    bool cone = true;
    auto consider = [&](const Target& t) {
        if (t.button == now)
            return;
        const Vec2 p = Centre(t.rect);
        const float along = (p.x - c.x) * dir.x + (p.y - c.y) * dir.y;
        if (along <= 0.5f)
            return;
        const float across = std::abs((p.x - c.x) * dir.y - (p.y - c.y) * dir.x);
        if (cone && across > along)
            return;
        // Straight ahead beats a little closer but far to the side.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = &t;
        }
    };
    auto search = [&] {
        // Up and down go along a list row by row, also to rows scrolled out of sight.
        if (from->view != nullptr && vertical) {
            for (const Target& t : targets) {
                if (t.view == from->view)
                    consider(t);
            }
        }
        // Out of a list, or between other buttons: only rows in sight count.
        if (!best) {
            for (const Target& t : targets) {
                if (t.inView && (t.view == nullptr || t.view != from->view || !vertical))
                    consider(t);
            }
        }
    };
    search();
    if (!best) {
        cone = false;
        search();
    }
    if (best) {
        const Target chosen = *best;
        SetFocus(chosen);
    }
}

void FocusNavigator::Strike(Button& attack, Key key) {
    attack.Click();
    // Held while the key is down, as a finger holds it: holding to strike works with keys too.
    Release();
    attack.SetHeld(true);
    held_ = Kept{&attack, attack.Lifetime()};
    heldKey_ = key;
}

void FocusNavigator::Release() {
    if (Button* b = held_.get())
        b->SetHeld(false);
    held_ = Kept{};
}

void FocusNavigator::Step(Scene& scene, const Input& input) {
    for (const PointerEvent& e : input.pointerEvents()) {
        if (e.phase == PointerPhase::Press)
            shown_ = false;
    }
    if (held_.get() != nullptr && !input.GetKey(heldKey_))
        Release();
    const bool up = input.GetKeyDown(Key::Up) || input.GetKeyDown(Key::PadUp);
    const bool down = input.GetKeyDown(Key::Down) || input.GetKeyDown(Key::PadDown);
    const bool left = input.GetKeyDown(Key::Left) || input.GetKeyDown(Key::PadLeft);
    const bool right = input.GetKeyDown(Key::Right) || input.GetKeyDown(Key::PadRight);
    const bool enter = input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::PadA);
    const bool space = input.GetKeyDown(Key::Space);
    const bool escape = input.GetKeyDown(Key::Escape) || input.GetKeyDown(Key::PadB);
    const bool any = up || down || left || right || enter || space || escape;
    if (!any && !shown_)
        return;
    const std::vector<Target> targets = Reachable(scene);
    const bool wasShown = shown_;
    if (any)
        shown_ = true;
    auto see = [&] {
        inSight_ = false;
        for (const Target& t : targets)
            inSight_ = inSight_ || t.button == focus_.get();
    };
    Settle(targets);
    see();
    // A key presses through the button's own click, as a tap does: the same look, the same
    // listeners (and so the same sound), one click a press.
    if (escape) {
        for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
            if (it->button->cancel) {
                it->button->Click();
                return;
            }
        }
    }
    Button* attack = nullptr;
    for (const Target& t : targets) {
        if (t.button->clickOnPress)
            attack = t.button;
    }
    const Key enterKey = input.GetKeyDown(Key::Return) ? Key::Return : Key::PadA;
    Button* now = focus_.get();
    if (enter && wasShown && inSight_ && now != nullptr) {
        if (now->clickOnPress)
            Strike(*now, enterKey);
        else
            now->Click();
        return;
    }
    if ((space || enter) && attack != nullptr) {
        Strike(*attack, space ? Key::Space : enterKey);
        return;
    }
    // The first press only shows where the focus is.
    if (!wasShown)
        return;
    if (up)
        Move(targets, Direction::Up);
    else if (down)
        Move(targets, Direction::Down);
    else if (left)
        Move(targets, Direction::Left);
    else if (right)
        Move(targets, Direction::Right);
    see();
}

void FocusNavigator::Draw(const Scene& scene, DrawList& out) {
    if (!shown_ || !inSight_)
        return;
    Button* button = focus_.get();
    if (!button || !button->isActiveAndEnabled() || !button->transform().rectTransform())
        return;
    if (!look_ || look_->ring <= 0.0f)
        return;
    const RectTransform& rect = *button->transform().rectTransform();
    const float ppu = rect.PixelsPerUnit();
    const float w = std::max(1.0f, std::round(look_->ring * ppu));
    const float g = look_->gap * ppu;
    const PixelRect r = rect.ScreenRect();
    const Vec2 screen = scene.screenSize();
    // A button over the whole screen (a story's "tap anywhere") is the screen itself: a frame
    // around the screen's edge would show nothing more.
    if (r.w * r.h >= 0.9f * screen.x * screen.y)
        return;
    // Kept on the screen, so a button at its edge still shows its whole frame.
    const float x0 = std::max(0.0f, r.x - g - w);
    const float y0 = std::max(0.0f, r.y - g - w);
    const float x1 = std::min(screen.x, r.x + r.w + g + w);
    const float y1 = std::min(screen.y, r.y + r.h + g + w);
    if (x1 - x0 < 3 * w || y1 - y0 < 3 * w)
        return;
    UiDraw d;
    d.kind = UiDrawKind::Image;
    d.color = look_->color;
    if (ScrollView* view = ListOf(*button); view && view->transform().rectTransform()) {
        d.clipped = true;
        d.clip = view->transform().rectTransform()->ScreenRect();
    }
    const PixelRect edges[] = {
        {x0, y0, x1 - x0, w},
        {x0, y1 - w, x1 - x0, w},
        {x0, y0 + w, w, y1 - y0 - 2 * w},
        {x1 - w, y0 + w, w, y1 - y0 - 2 * w},
    };
    for (const PixelRect& e : edges) {
        d.rect = e;
        out.ui.push_back(d);
    }
}

}  // namespace rr
