#include "game/track/swing_a.h"

#include "engine/core/engine.h"

void Swing_A::start() {
    Direction = 1;
    InitPosition = transform().position();
}

void Swing_A::update() {
    if (Direction != 1 && Direction != -1) return;
    Lerp += Speed * engine().time().deltaTime;
    const eng::Vec3 half = Axis * (Radius * 0.5f);
    const eng::Vec3 from = Direction == 1 ? InitPosition - half : InitPosition + half;
    const eng::Vec3 to = Direction == 1 ? InitPosition + half : InitPosition - half;
    transform().setPosition(eng::lerp(from, to, Lerp));
    if (Lerp >= 1.0f) {
        // What ran past the end of the swing is dropped, so every swing starts from its end.
        Lerp = 0.0f;
        Direction = -Direction;
    }
}
