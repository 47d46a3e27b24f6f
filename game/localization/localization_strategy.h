#pragma once
// How a localized text reaches the thing it drives: a screen text widget or a 3D text mesh.
#include <string>

#include "engine/render/text_mesh.h"

namespace eng {
class LanguageFont;
class Text;
} // namespace eng

class LocalizationStrategy {
public:
    virtual ~LocalizationStrategy() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetFont(const eng::LanguageFont& font) = 0;
    virtual void SetFontSize(int fontSize) = 0;
    virtual void SetAlignment(eng::TextAnchor anchor) = 0;
    virtual eng::TextAnchor GetAlignment() const = 0;
};

// Drives a screen text widget: its text, font, size and alignment.
class LocalizedUIText final : public LocalizationStrategy {
public:
    explicit LocalizedUIText(eng::Text& text) : mText(&text) {}
    void SetText(const std::string& text) override;
    void SetFont(const eng::LanguageFont& font) override;
    void SetFontSize(int fontSize) override;
    void SetAlignment(eng::TextAnchor anchor) override;
    eng::TextAnchor GetAlignment() const override;

private:
    eng::Text* mText;
};

// Drives a 3D text mesh; its anchor is the alignment (its paragraph alignment is left alone).
class LocalizedTextMesh final : public LocalizationStrategy {
public:
    explicit LocalizedTextMesh(eng::TextMesh& textMesh) : mTextMesh(&textMesh) {}
    void SetText(const std::string& text) override;
    void SetFont(const eng::LanguageFont& font) override;
    void SetFontSize(int fontSize) override;
    void SetAlignment(eng::TextAnchor anchor) override;
    eng::TextAnchor GetAlignment() const override;

private:
    eng::TextMesh* mTextMesh;
};
