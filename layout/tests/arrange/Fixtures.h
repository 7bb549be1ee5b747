/*
 * Gives layout tests a group whose measurements are set by hand and whose results can be read
 * back. Host passes its member pointers to the layout through VisitChildren, the layout asks the
 * items for their sizes, and the rectangles come back through Place. Items, separators and the
 * host record what they receive, so a test arranges first and compares the fields afterwards.
 */
#pragma once

#include <qelui/layout/arrange/DefaultGroup.h>
#include <qelui/layout/arrange/Single.h>

#include <functional>
#include <list>

namespace qelui::arrange::fixtures {

/// Takes its own size, or the offered one where it may grow.
struct Item : Single {
    explicit Item(PointF size = {10, 10}) : size(size) {}

    float PreferredWidth() const override { return size.x; }
    float PreferredHeight() const override { return size.y; }
    // Equals the preferred width until a test sets slack: a width of 10 with a slack of 4 gives a
    // minimum of 6.
    float MinWidth() const override { return size.x - slack; }
    bool HorizontallyExpandable() const override { return grows; }
    float ExpandedWidth(float offered) const override { return std::min(Single::ExpandedWidth(offered), maxWidth); }
    float LeftMargin() const override { return margin; }
    float RightMargin() const override { return margin; }
    float TopMargin() const override { return margin; }

    PointF Place(const RectF& rect) override
    {
        frame = rect;
        ++timesPlaced;
        // The hook runs after the frame and the count are stored, so it already sees this
        // placement.
        if (const auto hook = onPlace)
            hook();
        return rect.Size();
    }

    void RebuildSelf() override
    {
        ++timesRebuilt;
        Single::RebuildSelf();
    }

    PointF size;
    float slack = 0;
    float margin = 0;
    float maxWidth = INFINITY;
    bool grows = false;
    std::function<void()> onPlace;

    RectF frame;
    int timesPlaced = 0;
    int timesRebuilt = 0;
};

struct Separator : ISeparator {
    void Place(bool isHorizontal, const RectF& rect) override
    {
        horizontal = isHorizontal;
        gap = rect;
        ++timesPlaced;
    }

    bool horizontal = false;
    RectF gap;
    int timesPlaced = 0;
};

/// Stands in for a view: it owns its items and separators.
struct Host : DefaultGroup<DynamicGroup> {
    explicit Host(GroupArrangementType type, std::initializer_list<PointF> sizes = {})
    {
        SetArrangementType(type);
        for (const PointF& size : sizes)
            Add(size);
    }

    using DynamicGroup::Group;

    Item& Add(PointF size)
    {
        // Each item has its own heap allocation, so the raw pointer in members stays valid when
        // the items vector grows.
        members.push_back(items.emplace_back(std::make_unique<Item>(size)).get());
        return *items.back();
    }
    Item& operator[](std::size_t index) { return *items[index]; }
    void Arrange(float width, float height) { Group()->Arrange({0, 0, width, height}); }

    std::vector<RectF> Frames() const
    {
        std::vector<RectF> frames;
        for (const auto& item : items)
            frames.push_back(item->frame);
        return frames;
    }

    bool VisitChildren(IArrangeable::ConstVisitor visitor) const override
    {
        // The walk ends at the first member for which the visitor returns false.
        return std::ranges::all_of(members, [&](IArrangeable* member) { return visitor(*member); });
    }
    bool VisitChildren(IArrangeable::Visitor visitor) override
    {
        return std::ranges::all_of(members, [&](IArrangeable* member) { return visitor(*member); });
    }
    ISeparator* BuildSeparator() override { return &separators.emplace_back(); }
    void ClearSeparators() override { separators.clear(); }
    // A new origin clears the size, so a complete result needs SetDimensions after Position.
    void Position(const PointF& origin) override { reported = {origin, {}}; }
    void SetDimensions(const PointF& size) override { reported = {reported.Origin(), size}; }

    std::vector<std::unique_ptr<Item>> items;
    // Holds the order of layout. A test may add groups that other hosts own, so indexes here can
    // differ from those of operator[], which counts items alone.
    std::vector<IArrangeable*> members;
    // A list keeps the address of each separator stable while BuildSeparator appends more, as
    // arrangements refer to them by pointer.
    std::list<Separator> separators;
    RectF reported;
};

} // namespace qelui::arrange::fixtures
