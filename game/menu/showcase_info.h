#pragma once
// Showcase entries a scene may carry; no behaviour. The shops read bikes, stages and prices from
// the content catalogue instead.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace eng {
struct ObjectTemplate;
struct Sprite;
} // namespace eng

class BikeInfo : public eng::Component {
public:
    std::string Title;
    const eng::ObjectTemplate* BikePrefab = nullptr;
    const eng::Sprite* BikeImage = nullptr;
    int BikePrice = 10;
    std::vector<bool> MatsEnable;
};

class ArenaInfo : public eng::Component {
public:
    std::string Title;
    std::string SceneName;
    const eng::Sprite* ArenaImage = nullptr;
    int ArenaPrice = 100;
};
