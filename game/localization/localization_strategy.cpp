/*
 * Passes text, font, size and alignment on to the one widget or mesh given at construction, so
 * that LocalizedText can drive either kind through a single interface. The target is a plain
 * pointer that is neither owned nor checked here, so it must outlive the strategy.
 */
#include "game/localization/localization_strategy.h"

#include "engine/i18n/language_asset.h"
#include "engine/ui/text.h"

void LocalizedUIText::SetText(const std::string& text) { mText->setText(text); }
void LocalizedUIText::SetFont(const eng::LanguageFont& font) { mText->setFont(font.uiFont()); }
void LocalizedUIText::SetFontSize(int fontSize) { mText->setFontSize(fontSize); }
void LocalizedUIText::SetAlignment(eng::TextAnchor anchor) { mText->setAlignment(anchor); }
eng::TextAnchor LocalizedUIText::GetAlignment() const { return mText->getAlignment(); }

void LocalizedTextMesh::SetText(const std::string& text) { mTextMesh->setText(text); }
void LocalizedTextMesh::SetFont(const eng::LanguageFont& font) {
    // A font that cannot be baked for 3D text keeps the mesh's font (the bake logged why).
    if (auto f = font.meshFont()) mTextMesh->setFont(std::move(f));
}
void LocalizedTextMesh::SetFontSize(int fontSize) { mTextMesh->setFontSize(fontSize); }
void LocalizedTextMesh::SetAlignment(eng::TextAnchor anchor) { mTextMesh->setAnchor(anchor); }
// Reads back the same anchor that SetAlignment writes, so a remap in LocalizedText starts from the
// value last applied.
eng::TextAnchor LocalizedTextMesh::GetAlignment() const { return mTextMesh->anchor(); }
