/*
 * Takes the texture held by a material or a component, asks the localization service for an asset
 * under that texture's name, and puts the result in its place. The wake-up call and the
 * kLocalizeAsset message both enter through the overload without arguments, which supplies the
 * service and the target. When no replacement is found, the present picture stays. After a swap
 * the next lookup uses the new texture's name, so the pictures of all languages must share one
 * name.
 */
#include "game/localization/localized_asset.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/i18n/localization.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/raw_image.h"

namespace {

// __cxa_demangle allocates its result with malloc, hence the free. On failure the raw type name is
// returned instead, and freeing the null pointer does nothing.
std::string kindName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : t.name();
    std::free(d);
    return out;
}

// The language's texture named like `current`, or null when there is none.
eng::TexturePtr localizedTexture(eng::Localization& service, const eng::TexturePtr& current) {
    // An empty texture slot and a name unknown to the language both end quietly in null; only an
    // asset of the wrong kind is logged.
    if (!current) return nullptr;
    const eng::LanguageAsset* a = service.asset(current->name);
    if (!a) return nullptr;
    if (a->kind != eng::LanguageAsset::Kind::Texture) {
        eng::logError("LocalizedAsset: the language's asset \"" + current->name + "\" is not a texture");
        return nullptr;
    }
    return a->texture;
}

void localizeMaterial(eng::Localization& service, eng::Material& m) {
    if (eng::TexturePtr t = localizedTexture(service, m.mainTexture)) m.mainTexture = std::move(t);
}

} // namespace

std::span<const eng::Message> LocalizedAsset::messages() const {
    // The cast selects the overload without arguments; the bare name would be ambiguous with the
    // static one.
    static const eng::Message table[] = {
        eng::message<static_cast<void (LocalizedAsset::*)()>(&LocalizedAsset::LocalizeAsset)>(
            eng::Localization::kLocalizeAsset),
    };
    return table;
}

void LocalizedAsset::LocalizeAsset() { LocalizeAsset(engine().module<eng::Localization>(), localizeTarget); }

void LocalizedAsset::LocalizeAsset(eng::Localization& service, const LocalizeTarget& target) {
    // A material takes priority: when both members are set, the component is ignored.
    if (target.material) {
        localizeMaterial(service, *target.material);
        return;
    }
    eng::Component* c = target.component.get();
    if (!c) {
        eng::logError("LocalizedAsset target is null");
        return;
    }
    // The exact kind decides: a kind derived from these does not count.
    const std::type_info& kind = typeid(*c);
    if (kind == typeid(eng::RawImage)) {
        auto& image = static_cast<eng::RawImage&>(*c);
        if (eng::TexturePtr t = localizedTexture(service, image.texture)) image.texture = std::move(t);
    } else if (kind == typeid(eng::MeshRenderer)) {
        auto& renderer = static_cast<eng::MeshRenderer&>(*c);
        // A renderer without a material is passed over without a log line.
        if (renderer.material()) localizeMaterial(service, *renderer.material());
    } else {
        eng::logError("Could not localize this object type: " + kindName(kind));
    }
}
