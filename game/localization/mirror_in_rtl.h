#pragma once
// Mirrors a widget's place left to right while the language reads right to left (the sheet's
// LANGUAGE_ALLIGNMENT is "RTL"), and puts it back for a left-to-right one: its anchors, pivot
// and horizontal offset, and a grid's order of columns. Applied whenever the language changes
// and whenever its object is shown.
#include <span>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/i18n/language.h"

class MirrorInRtl : public eng::Component {
public:
    void onEnable() override;
    std::span<const eng::Message> messages() const override;

    void ChangedLanguage(eng::Language code);
    bool mirrored() const { return mirrored_; }

private:
    void apply(bool mirror);
    bool mirrored_ = false;
};
