#pragma once
// Buttons and how a button is bound to the handler it calls.
//
// Bind every button with ENG_HANDLER, so the handler's name ("Class.Method", the class by its
// own name without namespaces) travels with it and `--trace` can list what each shown button
// does:
//
//   auto& b = buttonObject.addComponent<eng::Button>();
//   b.bind(ENG_HANDLER(screen, InGameUI, BtnBack));      // calls screen.BtnBack(), "InGameUI.BtnBack"
//
//   Content::button(e, parent, "BtnBack", "MENU", place, ENG_HANDLER(ui, InGameUI, BtnBack));
//
// A handler with an argument (a shop's item index) is bound by eng::handler with a lambda:
//   b.bind(eng::handler(ui, "BikesUI.BtnSelect", [](BikesUI& s) { s.BtnSelect(2); }));
// The bound component is held by Ref: once it is destroyed the click does nothing.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {

// What a click runs, and the name it is listed under.
struct ClickHandler {
    std::function<void()> call;
    std::string name; // "Class.Method"; empty for an unnamed one
};

namespace detail {
// "Quarnel::Skyvane::UI::InGameUI.BtnBack" -> "InGameUI.BtnBack".
inline std::string handlerName(std::string_view qualified) {
    const auto dot = qualified.rfind('.');
    const auto colons = qualified.rfind("::", dot == std::string_view::npos ? qualified.size() : dot);
    if (colons != std::string_view::npos) qualified.remove_prefix(colons + 2);
    return std::string(qualified);
}
} // namespace detail

// Binds `run(target)`, skipped once the target is gone.
template <class C, class F>
ClickHandler handler(C& target, std::string_view name, F run) {
    return ClickHandler{[ref = Ref<C>(&target), run = std::move(run)] {
                            if (C* c = ref.get()) run(*c);
                        },
                        detail::handlerName(name)};
}

// Binds target.method().
template <class C, class M>
ClickHandler handler(C& target, void (M::*method)(), std::string_view name) {
    static_assert(std::is_base_of_v<M, C>, "the handler must be a method of the target's class");
    return handler(target, name, [method](C& c) { (c.*method)(); });
}

// The pressable area: onClick runs when a touch (or a mouse acting as a finger) begins inside
// the button's rectangle and ends inside it. Of overlapping buttons the one drawn last (on top)
// takes the touch; a touch on a debug window (Dear ImGui) reaches no button. Handlers run at the
// start of the frame the touch ends in, before the pending scene load and the frame hooks.
class Button : public Component {
public:
    static constexpr std::uint32_t kKinds = kKindButton;
    std::function<void()> onClick;
    bool interactable = true;
    // For a button that draws no caption (a picture only): the localization key of what a screen
    // reader calls it (eng::accessibleButtons).
    std::string nameKey;

    void bind(ClickHandler h) {
        onClick = std::move(h.call);
        handlerName_ = std::move(h.name);
    }
    // "Class.Method" of the bound handler; empty when bound without a name.
    const std::string& handlerName() const { return handlerName_; }

    // Runs onClick now, as a press would.
    void click() {
        if (onClick) onClick();
    }
    // A touch that began on it is still down.
    bool pressed() const { return pressedBy_ >= 0; }

private:
    friend class UI;
    int pressedBy_ = -1; // finger holding it
    std::string handlerName_;
};

} // namespace eng

// handler(object, Class, Method): binds object.Method() under the name "Class.Method".
#define ENG_HANDLER(object, Class, Method) ::eng::handler((object), &Class::Method, #Class "." #Method)
