#pragma once
// Swaps one picture for the current language's picture of the same name: on wake-up, and on
// every language switch while its object is shown.
#include <memory>
#include <span>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Localization;
class Material;
} // namespace eng

// The picture holder to localize: a component (a raw image widget or a mesh renderer; any
// other kind is refused with a log line) or a material.
struct LocalizeTarget {
    eng::Ref<eng::Component> component;
    std::shared_ptr<eng::Material> material;
};

class LocalizedAsset : public eng::Component {
public:
    LocalizeTarget localizeTarget;

    void awake() override { LocalizeAsset(); }
    std::span<const eng::Message> messages() const override;

    void LocalizeAsset();
    static void LocalizeAsset(eng::Localization& service, const LocalizeTarget& target);
};
