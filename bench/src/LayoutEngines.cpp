#include "Benchmark.h"

#include <qelui/layout/arrange/DefaultGroup.h>
#include <qelui/layout/arrange/Single.h>
#include <qelui/layout/engine/layout_engine_t.h>

#include <deque>
#include <random>

namespace qelui::bench {
namespace {

/// A column of rows, each with a label, two fields and a button whose baselines line up.
class Form {
public:
    explicit Form(int viewCount)
    {
        using Attributes = tamix::layout_attributes_t;
        constexpr int kViewsPerRow = 5;

        Attributes fixed;
        fixed.horizontal().alignment = Attributes::align_leading;
        Attributes filling;
        filling.horizontal().alignment = Attributes::align_fill_leading;
        Attributes row = filling;
        row.placement = Attributes::placement_row;
        Attributes column = filling;
        column.placement = Attributes::placement_column;

        const auto root = Add({}, column, {});
        for (int i = 0; i < viewCount / kViewsPerRow; ++i) {
            const auto line = Add(root, row, {});
            Add(line, fixed, {40 + i % 50, 14, 11});
            Add(line, filling, {80, 22, 15});
            Add(line, filling, {60, 22, 15});
            Add(line, fixed, {70, 26, 17});
        }
    }

    void Solve() { Consume(mEngine.measure_and_evaluate(tamix::layout_engine_t::evaluate_nested, 800, 0)); }

private:
    struct View {
        void measure(tamix::extents_t& extents) const
        {
            extents.horizontal().length = width;
            extents.vertical().length = height;
            if (baseline != 0)
                extents.vertical().guides.push_back(baseline);
        }
        void place(const tamix::place_data_t& placement) { top = placement.vertical().position; }

        int width = 0;
        int height = 0;
        int baseline = 0;
        int top = 0;
    };

    tamix::layout_engine_t::iterator Add(tamix::layout_engine_t::iterator parent,
                                         const tamix::layout_attributes_t& attributes, View view)
    {
        return mEngine.add_view(parent, attributes, /*is_container=*/view.baseline == 0, &mViews.emplace_back(view),
                                /*insert_first=*/false);
    }

    std::deque<tamix::poly<tamix::placeable>> mViews;
    tamix::layout_engine_t mEngine;
};

/// A default group of items of mixed sizes.
class Tiles : public arrange::DefaultGroup<arrange::DynamicGroup> {
public:
    explicit Tiles(int count)
    {
        std::mt19937 random(1);
        for (int i = 0; i < count; ++i)
            mTiles.emplace_back().size = {20.0f + random() % 80, 16.0f + random() % 40};
    }

    void BuildAndChoose()
    {
        EnableArrangement(false);
        Invalidate();
        Consume(Group()->Arrangements().Choose({640, 480}));
    }

    bool VisitChildren(arrange::IArrangeable::ConstVisitor visitor) const override
    {
        return std::ranges::all_of(mTiles, visitor);
    }
    bool VisitChildren(arrange::IArrangeable::Visitor visitor) override { return std::ranges::all_of(mTiles, visitor); }

private:
    struct Tile : arrange::Single {
        float PreferredWidth() const override { return size.x; }
        float PreferredHeight() const override { return size.y; }
        PointF Place(const RectF&) override { return size; }

        PointF size;
    };

    std::deque<Tile> mTiles;
};

double SolverGrowth()
{
    Form large(10'000);
    Form small(1'000);
    return TimeRatio([&] { large.Solve(); }, [&] { small.Solve(); });
}

double WrapGrowth()
{
    Tiles many(48);
    Tiles few(24);
    return TimeRatio([&] { many.BuildAndChoose(); }, [&] { few.BuildAndChoose(); });
}

const Figure kSolverGrowth{"layout.solver_growth", 15, SolverGrowth};
const Figure kWrapGrowth{"layout.wrap_growth", 20, WrapGrowth};

} // namespace
} // namespace qelui::bench
