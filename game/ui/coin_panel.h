#pragma once
// A gold panel placed on screens for their artwork; it has no behaviour of its own.
#include "engine/core/component.h"
#include "game/data/data_fwd.h"

namespace eng {
class Text;
}

namespace Quarnel::Skyvane::UI {

class CoinPanel : public eng::Component {
public:
    eng::Text* m_CoinAmount = nullptr;
    DataAssets::Contents* m_Contents = nullptr;
    DataAssets::DataStorage* m_DataStorage = nullptr;
};

} // namespace Quarnel::Skyvane::UI
