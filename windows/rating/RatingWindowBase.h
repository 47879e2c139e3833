#pragma once
// What the world and battle event rating windows share: the two place-list pages behind a tab
// group, the time of the last fetch, and the refresh button with its 30-second lock counted from
// each fetch. A stale cache is fetched on show, a fresh one shown at once; a failed fetch shows
// the error window and leaves everything as it was (the refresh button starts usable, so a
// failed first fetch can be retried). A row click fetches that player's profile and opens it in
// the player profile window over the rating.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "network/NetworkController.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel::Core {
class Timer;
}

namespace Ornavel::UI {
class Page;
class PageTabGroup;
}  // namespace Ornavel::UI

namespace Ornavel::UI::Window::Rating {

class RatingWindowBase : public DefaultAnimationWindow {
public:
    static constexpr float kUpdateLockSeconds = 30.0f;

    RatingWindowBase();
    ~RatingWindowBase() override;

    void Hide(bool animation) override;

    Engine::Text* RatingDateLastUpdateText() const { return ratingDateLastUpdateText_.Get(); }
    Engine::Button* RatingUpdateButton() const { return ratingUpdateButton_.Get(); }
    Engine::Text* RatingUpdateButtonText() const { return ratingUpdateButtonText_.Get(); }
    PageTabGroup* TabGroup() const { return tabGroup_.Get(); }
    const Core::Timer* GetTimer() const { return timer_.get(); }

protected:
    void Start() override;

    // Base show, the last-update text emptied, the refresh caption reset; then a fetch when
    // `needUpdate`, else the cached lists.
    void Open(bool animation, bool needUpdate);
    // The lists to the pages, the time of their fetch and the lock counted from it.
    void ShowUpdated(Base::DateTime lastUpdate);
    void RequestProfile(const std::string& alias);

    virtual Network::RequestPtr SendPlacesRequest() = 0;
    // Converts and stores the reply's lists; false when the reply holds no lists.
    virtual bool StorePlaces(const Network::Request& request) = 0;
    // The stored lists to the pages, then `ShowUpdated`.
    virtual void ShowStoredPlaces() = 0;
    virtual const char* LastUpdateKey() const = 0;

    // The shared parts under the dialog's panel; the pages go under the returned object.
    static Engine::GameObject* CreateParts(RatingWindowBase* window, Engine::GameObject* panel);
    // One tab of the window's tab group: its button's name, the text key of its caption, its page.
    struct TabEntry {
        std::string name;
        std::string captionKey;
        Page* page = nullptr;
    };
    // One tab per page, in order, the first one on.
    static void CreateTabs(RatingWindowBase* window, Engine::GameObject* panel,
                           const std::vector<TabEntry>& entries);

private:
    void RatingUpdateButton_OnClick();
    Engine::Routine RequestingPlaces();
    Engine::Routine RequestingProfile(std::string alias);

    Engine::Ref<Engine::Text> ratingDateLastUpdateText_;
    Engine::Ref<Engine::Button> ratingUpdateButton_;
    Engine::Ref<Engine::Text> ratingUpdateButtonText_;
    Engine::Ref<PageTabGroup> tabGroup_;
    std::unique_ptr<Core::Timer> timer_;
};

}  // namespace Ornavel::UI::Window::Rating
