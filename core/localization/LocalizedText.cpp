/*
 * Writes the label through Refresh alone, from Start and from the language event, so a key set
 * later by SetLocalizedKey shows only at the next of these.
 */
#include "core/localization/LocalizedText.h"

#include "core/localization/Localization.h"
#include "engine/ui/text/Text.h"

namespace Ornavel::Core {

void LocalizedText::Awake() {
    text_ = GetComponent<Engine::Text>();
}

void LocalizedText::OnEnable() {
    Localization::onLanguageChanged.Subscribe(this, &LocalizedText::Localization_OnLanguageChanged);
}

void LocalizedText::Start() {
    Refresh();
}

void LocalizedText::OnDisable() {
    Localization::onLanguageChanged.Unsubscribe(this, &LocalizedText::Localization_OnLanguageChanged);
}

void LocalizedText::Localization_OnLanguageChanged(const std::string& /*language*/) {
    Refresh();
}

void LocalizedText::Refresh() {
    // Without a label the key is not looked up, so missing-text observers hear nothing.
    if (Engine::Text* label = text_.Get()) {
        label->SetText(Localization::Instance()->Get(localizedKey_));
    }
}

}  // namespace Ornavel::Core
