/*
 * Checks how label markup is split into styled runs, and how a label measures its text and fits it
 * to a rectangle. The markup test is a table that needs no scene and compares parsed runs with
 * runs built by small helpers. The label tests share a fixture with a fresh label of font size 20,
 * so the expected sizes follow from an advance of half the font size per character and a line
 * height equal to the largest size in the line.
 */
#include "engine/ui/text/Text.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/TextMarkup.h"

namespace {

using Engine::Color;
using Engine::TextMarkup;
using Engine::TextRun;

// An unset colour or size stays unset in the run, so a comparison can tell a run without that tag
// from one that names a value.
TextRun StyledRun(std::string text, std::optional<Color> color = std::nullopt,
                  std::optional<float> size = std::nullopt, bool bold = false) {
    TextRun run;
    run.text = std::move(text);
    run.color = color;
    run.size = size;
    run.bold = bold;
    return run;
}

TextRun Italic(std::string text) {
    TextRun run = StyledRun(std::move(text));
    run.italic = true;
    return run;
}

TEST(TextMarkupTest, ParsesColourAndSizeIntoRunsAndKeepsBrokenTagsAsText) {
    const Color red = Color::FromBytes(255, 0, 0);
    const Color green = Color::FromBytes(0, 0x80, 0, 0x40);
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Styles nest: in the colour and size case x carries both, and y, after the size has closed,
    // keeps the green with its alpha of 0x40. Empty text gives no runs at all, not one empty run.
    const Case cases[] = {
        {"plain", {StyledRun("plain")}},
        {"a <color=#ff0000>red</color> b", {StyledRun("a "), StyledRun("red", red), StyledRun(" b")}},
        {"<size=56>- </size>25", {StyledRun("- ", std::nullopt, 56.0f), StyledRun("25")}},
        {"<color=#00800040><size=20>x</size>y</color>",
         {StyledRun("x", green, 20.0f), StyledRun("y", green)}},
        {"<b>bold</b>", {StyledRun("bold", std::nullopt, std::nullopt, true)}},
        // Not markup: unknown, malformed, unclosed, closed out of order (the inner <i> still pairs),
        // a lone bracket.
        {"<u>x</u>", {StyledRun("<u>x</u>")}},
        {"<color=red>x</color>", {StyledRun("<color=red>x</color>")}},
        {"<color=#ff0000>open", {StyledRun("<color=#ff0000>open")}},
        {"<b><i>x</b></i>", {StyledRun("<b>"), Italic("x</b>")}},
        {"1 < 2 <size=10>s</size>", {StyledRun("1 < 2 "), StyledRun("s", std::nullopt, 10.0f)}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextMarkup::Parse(c.text), c.runs) << c.text;
    }
    // Strip drops the tags that Parse accepts and leaves the unknown <u> pair in place, so both
    // agree on what counts as markup.
    EXPECT_EQ(TextMarkup::Strip("a <color=#ff0000>red</color> <u>b</u>"), "a red <u>b</u>");
}

class TextLabelTest : public ::testing::Test {
protected:
    Engine::HeadlessRunner runner;
    Engine::Text* label = nullptr;
    Engine::RectTransform* rect = nullptr;

    void SetUp() override {
        auto* object = Engine::GameObject::CreateWith<Engine::RectTransform>("Label");
        label = object->AddComponent<Engine::Text>();
        // The cast holds because the object was created with a RectTransform as its transform.
        rect = static_cast<Engine::RectTransform*>(object->GetTransform());
        label->SetFontSize(20);
    }
};

TEST_F(TextLabelTest, PreferredSizeFollowsTheMetricWithoutCountingMarkup) {
    // Ten characters at 20 advance 10 each; markup adds nothing.
    label->SetText("<color=#ff0000>abcde</color>fghij");
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 100.0f);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 20.0f);
    EXPECT_EQ(label->GetText(), "<color=#ff0000>abcde</color>fghij") << "kept as written";

    // A larger run makes its line taller and wider.
    label->SetText("ab<size=40>cd</size>\nef");
    // The first line is 2 × 10 + 2 × 20 = 60 wide, more than the 20 of "ef". The heights add up
    // per line: 40 for the line with the larger run, then 20.
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 60.0f);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 60.0f);

    // Wrapped at the rectangle's width, at spaces: "aaaa bbbb cc" in 100 units is two lines.
    label->SetText("aaaa bbbb cc");
    rect->SetSizeDelta({100, 100});
    // The preferred width ignores wrapping: twelve characters give 120 although the rectangle is
    // 100 wide. The height does use that width: "aaaa bbbb" takes 90, " cc" would make it 120, so
    // "cc" moves to a second line and 2 × 20 = 40.
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 120.0f);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 40.0f);
}

TEST_F(TextLabelTest, BestFitPicksTheLargestSizeThatFits) {
    label->SetResizeTextForBestFit(true);
    label->SetResizeTextMinSize(10);
    label->SetResizeTextMaxSize(40);
    // Without wrapping, a long text can only be made to fit by a smaller size, not by more lines.
    label->SetHorizontalOverflow(Engine::Text::HorizontalWrap::Overflow);
    rect->SetSizeDelta({100, 100});
    struct Case {
        const char* text;
        int size;
    };
    // Width w at size s is chars × s / 2; the text must also be no taller than 100.
    const Case cases[] = {{"ab", 40}, {"abcdefgh", 25}, {"abcdefghij", 20}, {"a very long line indeed", 10}};
    // Eight characters at 25 are exactly 100 wide, which still fits. "ab" would fit above 40 but
    // stops at the maximum, and the 23 characters of the last text get the minimum of 10 although
    // they need 115.
    for (const Case& c : cases) {
        label->SetText(c.text);
        EXPECT_EQ(label->DrawnFontSize(), c.size) << c.text;
    }
    // Best fit leaves the set font size alone, so switching it off brings back the 20 from SetUp.
    label->SetResizeTextForBestFit(false);
    EXPECT_EQ(label->DrawnFontSize(), 20);
}

}  // namespace
