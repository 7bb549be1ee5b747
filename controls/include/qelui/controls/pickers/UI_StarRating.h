#pragma once

#include <qelui/controls/base/DrawParameters.h>
#include <qelui/controls/base/UI_InteractiveControlView.h>

#include <cstdint>

namespace qelui::controls {

class StarRatingParams;

/// A row of stars that the user rates with: the first so many are filled. A click on a star rates that many, a click on
/// the present rating clears it, the arrow keys step it and the digit keys of the main keyboard set it.
/// Sends UI_ControlChangedMessage after each change of the value, by the user or by SetValue.
///
/// The stars take their size from the control's height; only the row of stars is hit, as far as its width was when the
/// control last got a frame.
class QELUI_API UI_StarRating : public UI_InteractiveControlView {
public:
    /// Above this, SetNumberStars refuses.
    static constexpr std::uint64_t kMaxStars = 24;
    static constexpr std::uint64_t kMinPoints = 2;
    static constexpr std::uint64_t kMaxPoints = 24;

    /// Five five-pointed stars, 7 pixels apart, with an unknown value.
    UI_StarRating();

    /// The value, from 0 to the number of stars.
    double GetValue() const { return mValue; }
    /// Takes a value from 0 to the number of stars, fractions included (a fraction fills no star), and makes it known.
    /// Anything else is refused silently.
    void SetValue(double value);

    /// The number of stars.
    std::uint64_t GetNumberStars() const { return mNumberStars; }
    /// Refuses more than kMaxStars. The value is kept, even above the new count.
    void SetNumberStars(std::uint64_t count);
    /// The number of points of each star.
    std::uint64_t GetNumberPoints() const { return mNumberPoints; }
    /// Two points make lozenges. Refuses counts outside kMinPoints to kMaxPoints.
    void SetNumberPoints(std::uint64_t count);
    /// In pixels between two stars; refuses a negative gap.
    float GetHorizontalGap() const { return mHorizontalGap; }
    /// Repaints; a gap that is not finite is refused too.
    void SetHorizontalGap(float gap);
    /// Of the first point, in degrees clockwise from the positive x axis; 54 turns a five-pointed star upright.
    float GetAngle() const { return mAngle; }
    /// Repaints.
    void SetAngle(float degrees);

    /// Half the height less one pixel, and half that.
    float GetRadius() const { return mRadius; }
    /// Half the outer radius.
    float GetInnerRadius() const { return mInnerRadius; }

    /// Draws the stars of the record, as the control does, with the default theme's colours.
    static void Draw(const StarRatingParams& params, limner::Limner* limner);

    void UI_SetLocalRectF(const RectF& frame) override;
    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;

private:
    friend class StarRatingParams;

    /// Nothing for fewer than kMinPoints points.
    static void CreateStarPath(const PointF& center, float radius, float innerRadius, std::uint64_t points,
                               float degrees, limner::PathP& path);
    /// Of the row of stars.
    float CalculateRowWidth() const;
    /// Which star a press at `x` counts for, from 1; 0 at the very start of the row.
    double StarAt(float x) const;

    double mValue = 0;
    std::uint64_t mNumberStars = 5;
    std::uint64_t mNumberPoints = 5;
    float mHorizontalGap = 7;
    float mRadius = 0;
    float mInnerRadius = 0;
    float mAngle = 54;
    float mRowWidth = 0;
};

using UI_StarRatingPtr = boost::intrusive_ptr<UI_StarRating>;

/// What UI_StarRating::Draw paints. Radii start at 0, which draws no star.
class QELUI_API StarRatingParams : public DrawParameters {
public:
    /// Five upright five-pointed stars, seven pixels apart, none filled, no radii.
    StarRatingParams() { SetDefaults(); }
    /// As `rating` is now.
    explicit StarRatingParams(const UI_StarRating& rating);

    /// Five upright five-pointed stars, seven pixels apart, none filled. Leaves the radii as they are.
    void SetDefaults();

    std::uint64_t numberStars = 5;
    std::uint64_t numberPoints = 5;
    float horizontalGap = 7;
    float radius = 0;
    float innerRadius = 0;
    float angle = 54;
    double value = 0;
};

} // namespace qelui::controls
