#pragma once
// The roles a component plays in the layout phase. An element reports sizes (a label its text's
// size, an image its sprite's, a layout group its children's); a controller sets sizes and
// positions (a layout group its children, a size fitter its own rectangle, which makes it a self
// controller and runs before the other controllers of its object); an ignorer takes its object
// out of its parent's layout; a layout group is a controller of its children whose element sizes
// follow from theirs. Implemented by components next to their main base class; each RectTransform
// resolves the roles of its object's components once after they change (`LayoutParts`), so the
// layout phase casts nothing. A value below 0 means "not set" and leaves the property to the
// elements of lower priority.
namespace Engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called bottom-up before the controllers of the same axis run.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return 0.0f; }
    virtual float PreferredWidth() const { return 0.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return 0.0f; }
    virtual float PreferredHeight() const { return 0.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    virtual int LayoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    // Called top-down, the horizontal pass for the whole tree before the vertical one.
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class ILayoutSelfController : public ILayoutController {};

class ILayoutGroup : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

}  // namespace Engine
