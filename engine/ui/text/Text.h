#pragma once
// A label on a canvas. The text keeps its rich-text markup as written (`GetText` returns it so);
// `Runs` is the parsed form a renderer draws. Sizes follow the engine's text metric
// (TextMetrics): the preferred width is the widest line without wrapping, the preferred height the
// height of the lines wrapped at the current width. With best fit on, the drawn size is the
// largest whole size from the maximum down to the minimum at which the text fits the rectangle
// (the minimum when none fits). A graphic and a layout element; a behaviour owned by its object.
// A new text, font, font size, line spacing, rich-text or wrap setting marks the layout dirty.
#include <string>
#include <vector>

#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/layout/LayoutInterfaces.h"
#include "engine/ui/text/TextAnchor.h"
#include "engine/ui/text/TextMarkup.h"

namespace Engine {

class Text : public Graphic, public ILayoutElement {
public:
    enum class HorizontalWrap { Wrap, Overflow };
    enum class VerticalWrap { Truncate, Overflow };

    const std::string& GetText() const { return text_; }
    virtual void SetText(std::string text);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { SetLayoutProperty(fontSize_, size > 0 ? size : 1); }
    const std::string& Font() const { return font_; }
    void SetFont(std::string font) { SetLayoutProperty(font_, std::move(font)); }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    bool SupportRichText() const { return richText_; }
    void SetSupportRichText(bool value) { SetLayoutProperty(richText_, value); }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { SetLayoutProperty(lineSpacing_, spacing); }
    HorizontalWrap HorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrap mode) { SetLayoutProperty(horizontalOverflow_, mode); }
    VerticalWrap VerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrap mode) { verticalOverflow_ = mode; }

    bool ResizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool value) { bestFit_ = value; }
    int ResizeTextMinSize() const { return bestFitMin_; }
    void SetResizeTextMinSize(int size) { bestFitMin_ = size > 0 ? size : 1; }
    int ResizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextMaxSize(int size) { bestFitMax_ = size > 0 ? size : 1; }

    // The styled runs (one plain run when rich text is off).
    std::vector<TextRun> Runs() const;
    // What the player reads, markup removed.
    std::string PlainText() const;
    // The size the text is drawn at: the font size, or the best-fit size for the current rectangle.
    int DrawnFontSize() const;

    float PreferredWidth() const override;
    float PreferredHeight() const override;

    void Draw(ICanvasRenderer& renderer, float alpha) const override;

private:
    bool Fits(int size, float width, float height) const;
    template <class T>
    void SetLayoutProperty(T& field, T value) {
        if (field != value) {
            field = std::move(value);
            SetLayoutDirty();
        }
    }

    std::string text_;
    std::string font_ = "Default";
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    float lineSpacing_ = 1.0f;
    HorizontalWrap horizontalOverflow_ = HorizontalWrap::Wrap;
    VerticalWrap verticalOverflow_ = VerticalWrap::Truncate;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
};

}  // namespace Engine
