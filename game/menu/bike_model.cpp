/*
 * Publishes the model that woke last through a static pointer, and switches its paint or the
 * visibility of its parts by list index. Both setters test the index and the object they need
 * before touching anything.
 */
#include "game/menu/bike_model.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"

BikeModel* BikeModel::CurrentBikeModel = nullptr;

void BikeModel::awake() { CurrentBikeModel = this; }

// A replacement may wake before the old model is destroyed, so the pointer is cleared only if it
// still refers to this one.
void BikeModel::onDestroy() {
    if (CurrentBikeModel == this) CurrentBikeModel = nullptr;
}

void BikeModel::SetMaterial(int m) {
    // Negative values are rejected before the cast to an unsigned index. A missing renderer ends
    // in the same log line.
    if (m < 0 || m >= static_cast<int>(BikeMats.size()) || !MainRenderer) {
        eng::logError("BikeModel: no material " + std::to_string(m) + " of " + std::to_string(BikeMats.size()));
        return;
    }
    MainRenderer->setMaterial(BikeMats[static_cast<std::size_t>(m)]);
}

void BikeModel::SetBodyPartActive(int num, bool active) {
    if (num < 0 || num >= static_cast<int>(BodyParts.size()) || !BodyParts[static_cast<std::size_t>(num)]) {
        eng::logError("BikeModel: no body part " + std::to_string(num) + " of " + std::to_string(BodyParts.size()));
        return;
    }
    BodyParts[static_cast<std::size_t>(num)]->gameObject().setActive(active);
}
