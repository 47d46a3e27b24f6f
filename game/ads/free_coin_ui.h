#pragma once
// The free-coins screen (the registry's add-coins screen): offers a rewarded video and shows
// the congratulation once its reward has arrived; back returns to the shop (or the result
// screen) that opened it.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/data/data_fwd.h"

namespace Quarnel::Skyvane::UI {

class FreeCoinUI : public eng::Component {
public:
    DataAssets::DataStorage* m_DataStorage = nullptr;
    // The offer: three texts and the watch-video button.
    eng::Ref<eng::GameObject> m_TxtVideo1;
    eng::Ref<eng::GameObject> m_TxtVideo2;
    eng::Ref<eng::GameObject> m_TxtVideo3;
    eng::Ref<eng::GameObject> m_WatchVideoBtn;
    // The congratulation: its text and the OK button.
    eng::Ref<eng::GameObject> m_TxtCongrats;
    eng::Ref<eng::GameObject> m_OkBtn;
    // Set by a result screen that opened the offer: back returns there instead of to a shop,
    // once.
    eng::Ref<eng::GameObject> ReturnTo;

    void Btn_WatchVideo();
    void Btn_Back();
};

} // namespace Quarnel::Skyvane::UI
