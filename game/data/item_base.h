#pragma once
// Shop items: the bikes and the stages.
#include <memory>
#include <string>
#include <vector>

namespace eng {
struct ObjectTemplate;
class Texture;
struct Sprite;
} // namespace eng

namespace Quarnel::Skyvane::DataAssets {

// What the shops sell. Unlock state is kept in the player data, not here.
class ItemBase {
public:
    virtual ~ItemBase() = default;
    std::string m_TitleFarsi = "none";
    std::string m_TitleEnglish = "none";
    int m_Price = 1000;
    const eng::Sprite* m_Icon = nullptr;
    bool m_Unlocked = false;
};

class PlayerBike : public ItemBase {
public:
    const eng::ObjectTemplate* m_Prefab = nullptr;
    std::vector<std::shared_ptr<const eng::Texture>> m_color;
};

class Stage : public ItemBase {
public:
    std::string m_SceneName;
};

} // namespace Quarnel::Skyvane::DataAssets
