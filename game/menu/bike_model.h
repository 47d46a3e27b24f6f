#pragma once
// A display model of a bike whose paint and parts the scene can switch.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace eng {
class Renderer;
class Transform;
} // namespace eng

class BikeModel : public eng::Component {
public:
    static BikeModel* CurrentBikeModel;

    std::vector<eng::MaterialPtr> BikeMats;
    eng::Renderer* MainRenderer = nullptr;
    std::vector<eng::Transform*> BodyParts;

    void awake() override;
    void onDestroy() override;

    // An index outside the lists is logged and changes nothing.
    void SetMaterial(int m);
    void SetBodyPartActive(int num, bool active);
};
