#pragma once

#include <qelui/layout/arrange/AbstractArrangeableGroup.h>

#include <utility>

namespace qelui::arrange {

/// Completes a kind of group by asking a host, which must outlive it, for its members, parameters and separators.
template <class Kind, class Host>
class HostedGroup final : public Kind {
public:
    /// Asks `host` for everything that the kind of group needs.
    explicit HostedGroup(Host& host) : mHost(host) {}

    bool VisitChildren(IArrangeable::ConstVisitor visitor) const override
    {
        return std::as_const(mHost).VisitChildren(std::move(visitor));
    }
    bool VisitChildren(IArrangeable::Visitor visitor) override { return mHost.VisitChildren(std::move(visitor)); }

    float HorizontalSpacing() const override { return mHost.HorizontalSpacing(); }
    float VerticalSpacing() const override { return mHost.VerticalSpacing(); }
    AlignmentHorizontal HorizontalAlignment() const override { return mHost.HorizontalAlignment(); }
    AlignmentVertical VerticalAlignment() const override { return mHost.VerticalAlignment(); }
    ISeparator* BuildSeparator() override { return mHost.BuildSeparator(); }
    void ClearSeparators() override { mHost.ClearSeparators(); }
    float LeftMargin() const override { return mHost.LeftMargin(); }
    float RightMargin() const override { return mHost.RightMargin(); }
    float TopMargin() const override { return mHost.TopMargin(); }
    float BottomMargin() const override { return mHost.BottomMargin(); }
    void Position(const PointF& origin) override { mHost.Position(origin); }
    void SetDimensions(const PointF& size) override { mHost.SetDimensions(size); }

private:
    Host& mHost;
};

} // namespace qelui::arrange
