#pragma once

#include <qelui/drawing/color/DestinationProfile.h>
#include <qelui/drawing/limner/ColorRGBA.h>

namespace qelui::limner {

/// The base of what a host's managed visuals hand to its colour management callback.
struct QELUI_API OpaqueApplicationData {
    OpaqueApplicationData() = default;
    OpaqueApplicationData(const OpaqueApplicationData&) = default;
    OpaqueApplicationData& operator=(const OpaqueApplicationData&) = default;
    virtual ~OpaqueApplicationData() = default;
};

/// Converts `data` for the destination into `target`. Both mean what the host's visuals say they do.
using ColorManagementCallback = void (*)(const ColorDestinationProfile& destination, const OpaqueApplicationData& data,
                                         void* target);

/// Install it on the main thread before anything managed is painted; null removes it.
QELUI_API void SetColorManagementCallback(ColorManagementCallback callback);

/// A colour or an image that is converted for each monitor it is painted on: by itself, or, if managed, by the host.
class QELUI_API AbstractVisual : public RefCountedObject {
public:
    /// Whether the host's callback converts the visual; an unmanaged one converts itself.
    virtual bool IsManaged() const = 0;

    /// Hands a conversion to the host's callback.
    /// Raises DrawingError::NoColorManagementCallback when there is none or the visual is not managed.
    void Manage(const ColorDestinationProfile& destination, const OpaqueApplicationData& data, void* target) const;
};

/// A colour that is converted for each monitor.
class QELUI_API AbstractColor : public AbstractVisual {
public:
    /// The colour to paint with on that destination.
    virtual ColorRGBA Convert(const ColorDestinationProfile& destination) const = 0;
};

/// The base of colours that convert themselves, the same on every monitor.
class QELUI_API UnManagedColor : public AbstractColor {
public:
    bool IsManaged() const override { return false; }
};

/// The same colour on every monitor.
class QELUI_API UnManagedRGBA : public UnManagedColor {
public:
    /// Paints as `color` everywhere.
    explicit UnManagedRGBA(const ColorRGBA& color) : mColor(color) {}

    ColorRGBA Convert(const ColorDestinationProfile&) const override { return mColor; }

private:
    ColorRGBA mColor;
};

/// An image that is converted for each monitor.
class QELUI_API AbstractImage : public AbstractVisual {
public:
    /// Writes the pixels of the destination's subregion, in its layout, row after row without padding.
    virtual void Convert(const ImageDestinationProfile& destination, void* pixels) const = 0;
};

/// The base of images that convert themselves, the same on every monitor.
class QELUI_API UnManagedImage : public AbstractImage {
public:
    bool IsManaged() const override { return false; }
};

/// Transparent, until a host's subclass overrides Convert and calls Manage there.
class QELUI_API ManagedImage : public AbstractImage {
public:
    bool IsManaged() const override { return true; }
    void Convert(const ImageDestinationProfile&, void*) const override {}
};

using AbstractColorPtr = boost::intrusive_ptr<AbstractColor>;
using AbstractImagePtr = boost::intrusive_ptr<AbstractImage>;

} // namespace qelui::limner
