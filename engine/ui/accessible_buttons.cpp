/*
 * Builds the list of buttons a screen reader is told of and writes it as JSON. For each focusable
 * button it gathers the object's subtree, joins the texts drawn by objects in it into a name, and
 * falls back to the localized key, then to words made from the handler's name. The list is a
 * snapshot, so it has to be built again once the screen changes.
 */
#include "engine/ui/accessible_buttons.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"

namespace eng {

namespace {

// The button's object and everything under it. Drawn texts are matched by address only: one
// may name an object gone since the last frame.
void collectTree(const GameObject& o, std::vector<const GameObject*>& out) {
    out.push_back(&o);
    for (const Transform* child : o.transform().children()) collectTree(child->gameObject(), out);
}

// "MainMenuUI.BtnMute" -> "Mute", "MainMenuUI.Btn_Bikes" -> "Bikes", "X.SelectNextLanguage" ->
// "Select next language".
std::string fromHandler(const std::string& handler) {
    // Without a dot rfind gives npos, and adding 1 wraps to 0, so the whole name is kept.
    std::string method = handler.substr(handler.rfind('.') + 1);
    // The longer prefix goes first: taking "Btn" off "Btn_Bikes" would leave "_Bikes", which comes
    // out with a leading space.
    for (const char* prefix : {"Btn_", "Btn"}) {
        const std::string p(prefix);
        // Strictly longer, so a method called just "Btn" keeps its name instead of becoming empty.
        if (method.size() > p.size() && method.compare(0, p.size(), p) == 0) {
            method.erase(0, p.size());
            break;
        }
    }
    std::string out;
    for (const char c : method) {
        if (c == '_') {
            out += ' ';
        } else if (c >= 'A' && c <= 'Z' && !out.empty()) {
            out += ' ';
            out += static_cast<char>(c - 'A' + 'a');
        } else {
            out += c;
        }
    }
    return out;
}

void appendJsonString(std::string& out, const std::string& s) {
    out += '"';
    for (const char c : s) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the control
        // character test below; unsigned, they are copied through unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    out += '"';
}

} // namespace

std::vector<AccessibleButton> accessibleButtons(const UI& ui, const std::function<std::string(const std::string&)>& text) {
    std::vector<AccessibleButton> out;
    const Button* focused = ui.focusedButton();
    std::vector<const GameObject*> tree;
    for (const UI::ButtonRect* b : ui.focusableButtons()) {
        const Button* button = b->button.get();
        AccessibleButton a;
        a.id = button->id();
        a.rect = b->rect;
        a.focused = button == focused;
        tree.clear();
        collectTree(button->gameObject(), tree);
        for (const DrawnText& t : ui.drawnTexts()) {
            // Skips what cannot be seen or cannot name the button: immediate texts, fully
            // transparent ones and empty ones.
            if (t.immediate || t.color.a <= 0.0f || t.text.empty()) continue;
            if (std::find(tree.begin(), tree.end(), t.object) == tree.end()) continue;
            if (!a.name.empty()) a.name += ' ';
            a.name += t.text;
        }
        // A caption broken over lines reads as one phrase: "NEW\nGAME" becomes "NEW GAME".
        for (char& c : a.name) {
            if (c == '\n') c = ' ';
        }
        // The lookup may be an empty function, and calling that would throw, so it is tested
        // first. A lookup that returns nothing still leads to the handler's name.
        if (a.name.empty() && !button->nameKey.empty() && text) a.name = text(button->nameKey);
        if (a.name.empty()) a.name = fromHandler(button->handlerName());
        out.push_back(std::move(a));
    }
    return out;
}

std::string accessibleButtonsJson(const std::vector<AccessibleButton>& buttons) {
    std::string out = "{\"buttons\":[";
    char buf[160];
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const AccessibleButton& b = buttons[i];
        if (i) out += ',';
        std::snprintf(buf, sizeof buf, "{\"id\":%llu,\"name\":", static_cast<unsigned long long>(b.id));
        out += buf;
        appendJsonString(out, b.name);
        std::snprintf(buf, sizeof buf, ",\"rect\":[%.1f,%.1f,%.1f,%.1f],\"focused\":%s}", static_cast<double>(b.rect.x),
                      static_cast<double>(b.rect.y), static_cast<double>(b.rect.width),
                      static_cast<double>(b.rect.height), b.focused ? "true" : "false");
        out += buf;
    }
    out += "]}";
    return out;
}

} // namespace eng
