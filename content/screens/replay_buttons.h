#pragma once
// The replay buttons under the lose screen's own (game/ui/replay_buttons.h).
namespace eng {
class GameObject;
}

namespace Quarnel::Skyvane::Content {

struct SceneContext;
void addReplayButtons(const SceneContext& s, eng::GameObject& loseScreen);

} // namespace Quarnel::Skyvane::Content
