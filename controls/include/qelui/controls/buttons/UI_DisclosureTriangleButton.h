#pragma once

#include <qelui/controls/buttons/UI_PictureTextButton.h>
#include <qelui/platform/time/OS_Time.h>

namespace qelui::controls {

/// The triangle that opens and closes a section: it points down while the button is on, and right while it is off.
///
/// An action twirls it first. Only then does the value change and UI_ButtonChangedMessage go out, once for all the
/// actions during the twirl. Outside a window nothing twirls, and both happen at once.
class QELUI_API UI_DisclosureTriangleButton : public UI_PictureTextButton {
public:
    static constexpr double kNoTwirl = -1;

    /// A triangle that is off and toggles at each click; its node id is "UI_DisclosureTriangleButton".
    UI_DisclosureTriangleButton();

    /// In seconds.
    void SetTwirlDuration(double seconds) { mTwirlDuration = seconds; }
    /// Whether a click's change message still waits for the twirl to end.
    bool IsTwirling() const { return mTwirlStart.IsValid(); }

    /// A blank image, which only gives the triangle its room; null until the button has been in a window.
    const limner::ImageInterface* GetImageInButton() const { return GetImage(); }
    Rect32 GetImageRect() const override;

    bool UI_DoTimerNotify(long id) override;

protected:
    /// The seconds since the twirl began, or kNoTwirl.
    double GetAnimationTime() const;

    void SendButtonChangedMessage(ui::ModKeys modKeys) override;
    void DrawPicture(const DrawPictureTextButtonParameters& parameters, limner::Limner* limner) const override;
    void UI_NodeChanged(NodeChange change) override;

private:
    void GetPictureButtonImage(UI_PictureSupplyMessage* request);
    void InstallTwirlTimer();
    void FinishTwirl();

    utility::OS_Time mTwirlStart; ///< Valid while a message is owed.
    double mTwirlDuration = 0.075;
    long mTwirlTimerID;
    ui::ModKeys mPendingModKeys;
    limner::SurfaceP mPictureSurface;
    limner::ImageInterfacePtr mPictureImage;
};

using UI_DisclosureTriangleButtonPtr = boost::intrusive_ptr<UI_DisclosureTriangleButton>;

/// The face that is a disclosure triangle at the offset's x, centred vertically.
class QELUI_API DrawTrianglePicture : public DrawButtonFace {
public:
    static constexpr long kSize = 14;
    static constexpr int kTwirlFrames = 5;

    /// @param supplier null for that of the drawing context.
    /// @param pressed does not show.
    /// @param animationTime the seconds into the twirl away from the state `open`; negative at rest.
    DrawTrianglePicture(const limner::SupplierInterface* supplier, const PointF& scale, bool pressed,
                        double animationTime, double twirlDuration, bool open);

    void DrawFace(ControlState state, const RectF& rect, const PointF& offset, limner::Limner* limner,
                  const ui::ThemePtr& theme, const ColorChangeMap* colorChanges) const override;

private:
    const limner::SupplierInterface* mSupplier;
    PointF mScale;
    float mDegrees;
    bool mOpen;
};

} // namespace qelui::controls
