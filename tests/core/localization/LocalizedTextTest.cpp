/*
 * Checks the two components that set up a Text on their own game object: LocalizedText fills in
 * the text for its key, and FontsLoader sets the font. LocalizedText writes during the first frame
 * and again when Localization announces a language, as long as it is enabled. The tests therefore
 * step the runner once before reading, while later language changes show at once.
 */
#include <gtest/gtest.h>

#include "core/boot/FontsLoader.h"
#include "core/localization/Localization.h"
#include "core/localization/LocalizedText.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"

namespace CoreTest {
namespace {

using Ornavel::Core::Localization;
using Ornavel::Core::LocalizedText;

// Builds a label whose key is set before any frame has run. With a null key the component keeps
// its default, which no table here contains, so the label shows that key itself.
Engine::Text* Label(const char* key) {
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>("Label");
    auto* text = object->AddComponent<Engine::Text>();
    auto* localized = object->AddComponent<LocalizedText>();
    if (key != nullptr) {
        localized->SetLocalizedKey(key);
    }
    return text;
}

TEST(LocalizedText, ShowsItsKeysTextFromStartAndFollowsLanguageChangesWhileEnabled) {
    Engine::HeadlessRunner runner;
    Localization::Instance()->SetLanguage("EN", "play ~ Play\nquit ~ Quit\n");
    Engine::Text* play = Label("play");
    Engine::Text* quit = Label("quit");
    Engine::Text* unset = Label(nullptr);
    runner.Step();
    EXPECT_EQ(play->GetText(), "Play");
    EXPECT_EQ(quit->GetText(), "Quit");
    EXPECT_EQ(unset->GetText(), "INSERT_KEY_HERE");

    // A disabled component misses the change to DE and keeps "Quit". Once enabled it follows the
    // next change again.
    quit->GetComponent<LocalizedText>()->SetEnabled(false);
    Localization::Instance()->SetLanguage("DE", "play ~ Spielen\nquit ~ Beenden\n");
    EXPECT_EQ(play->GetText(), "Spielen");
    EXPECT_EQ(quit->GetText(), "Quit");

    quit->GetComponent<LocalizedText>()->SetEnabled(true);
    Localization::Instance()->SetLanguage("FR", "play ~ Jouer\nquit ~ Quitter\n");
    EXPECT_EQ(quit->GetText(), "Quitter");

    // A destroyed label is dropped from the listeners, never written to.
    Engine::Destroy(play->GetGameObject());
    runner.Step();
    Localization::Instance()->SetLanguage("IT", "play ~ Gioca\n");
    // The Italian table has no "quit", so the label falls back to its key.
    EXPECT_EQ(quit->GetText(), "quit");
}

TEST(FontsLoader, GivesItsLabelTheNamedFont) {
    Engine::HeadlessRunner runner;
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>("Label");
    // The object is inactive while the font name is set, so the loader wakes with the name already
    // there when the object is activated.
    object->SetActive(false);
    auto* text = object->AddComponent<Engine::Text>();
    object->AddComponent<Ornavel::Core::FontsLoader>()->SetFontName("Pirate-Bold");
    object->SetActive(true);
    EXPECT_EQ(text->Font(), "Pirate-Bold");
}

}  // namespace
}  // namespace CoreTest
