#pragma once
// A set of tab buttons keyed by an integer index, exactly one of them active. A click on an
// available tab other than the active one plays the tab sound ("Sounds/Click2"), moves the on
// look and raises `onActiveTabChanged` once; a click on the active or an unavailable tab does
// nothing. The group initialises once, at its start hook (`isAutoInit`) or when its owner calls
// `Init`, activating the default tab without notification; `AddTabButton` extends it later for
// tab lists built at run time. The tabs keep the order in which they were set up.
//
// A behaviour owned by its object; the buttons are held by handle, so a destroyed tab reads as
// absent (and, for clicks, as unavailable).
#include "base/OrderedMap.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "ui/pages/TabButton.h"

namespace Ornavel::UI {

class TabGroup : public Engine::Behaviour {
public:
    using TabButtonMap = Base::OrderedMap<int, Engine::Ref<TabButton>>;

    static constexpr int UNACTIVE_INDEX = -1;
    static constexpr const char* kTabSound = "Sounds/Click2";

    Engine::Event<int> onActiveTabChanged;

    bool IsAutoInit() const { return isAutoInit_; }
    void SetIsAutoInit(bool value) { isAutoInit_ = value; }
    int DefaultTabIndex() const { return defaultTabIndex_; }
    void SetDefaultTabIndex(int index) { defaultTabIndex_ = index; }
    const TabButtonMap& TabButtons() const { return tabButtons_; }
    // Copies the entries in, as the editor fills the map: a key already present keeps its place.
    void SetTabButtons(const TabButtonMap& tabButtons);
    // The tab under the index, or null.
    TabButton* GetTabButton(int index) const;

    bool IsInit() const { return isInit_; }
    int ActiveTabIndex() const { return activeTabIndex_; }
    int PrevActiveTabIndex() const { return prevActiveTabIndex_; }

    virtual void Init();
    virtual void Init(int defaultActiveTabIndex);
    // The index must not be a key yet; a taken index is refused with a warning.
    virtual void AddTabButton(int index, TabButton* tabButton);
    // Drops the tab under the index (it no longer reports clicks to the group); false when the
    // index is not a key. The active and previous indexes stay as they were.
    bool RemoveTabButton(int index);
    // Forgets every tab, for a list rebuilt at run time; the active index stays as it was.
    void ClearTabButtons();
    // An index that is not a key leaves every tab off and still becomes the active index.
    virtual void SetActiveTab(int index, bool withNotify);
    virtual void UpdateAllContent();
    void SetFirstActiveTab(bool withNotify);

protected:
    void Start() override;
    virtual void TabButton_OnClick(int index);

    // The tabs as they stand now; walking a copy keeps a pass safe from tabs that a redraw adds.
    std::vector<std::pair<int, Engine::Ref<TabButton>>> TabEntries() const;

private:
    bool isAutoInit_ = true;
    int defaultTabIndex_ = 0;
    TabButtonMap tabButtons_;
    bool isInit_ = false;
    int activeTabIndex_ = 0;
    int prevActiveTabIndex_ = 0;
};

}  // namespace Ornavel::UI
