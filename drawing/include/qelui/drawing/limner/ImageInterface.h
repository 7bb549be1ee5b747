#pragma once

#include <qelui/drawing/limner/LimnerFwd.h>
#include <qelui/platform/Types.h>

#include <boost/rational.hpp>
#include <boost/shared_ptr.hpp>

#include <map>

namespace qelui::limner {

/// Pixels per drawing unit.
using ScaleRatio = boost::rational<int>;

/// A drawable picture. It can hold variants of itself in other resolutions, from which a zoomed surface picks the one
/// that suits it. Copies share their variants.
class QELUI_API ImageInterface : public RefCountedObject {
public:
    static constexpr ScaleRatio kNormalRes{1};
    static constexpr ScaleRatio kDoubleRes{2};

    /// @name Size
    /// The width and the height in drawing units: the pixels divided by the scale ratio, rounded toward zero.
    ///@{
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    ///@}

    /// The pixels per drawing unit of this image; kNormalRes at first.
    ScaleRatio GetScaleRatio() const { return mScaleRatio; }
    /// The ratio must be positive.
    void SetScaleRatio(const ScaleRatio& ratio);

    /// This image or the variant of exactly that ratio. Failing that: null, or with `nearest` the coarsest one that is
    /// finer than asked for, else the finest there is.
    ImageInterfacePtr AcquireVariant(const ScaleRatio& ratio, bool nearest) const;
    /// Whether AcquireVariant would find one of exactly that ratio, this image included.
    bool HasVariant(const ScaleRatio& ratio) const;
    /// Gives `variant` the ratio and keeps it, unless there is a variant of that ratio already.
    void AppendVariant(const ScaleRatio& ratio, const ImageInterfacePtr& variant);

protected:
    /// Turns pixels into drawing units, rounding toward zero.
    int AdjustForScaleRatio(int pixels) const;

private:
    friend class SurfaceInterface;
    using VariantMap = std::map<ScaleRatio, ImageInterfacePtr>;

    const ImageInterface* FindVariant(const ScaleRatio& ratio, bool nearest) const;

    ScaleRatio mScaleRatio = kNormalRes;
    boost::shared_ptr<VariantMap> mVariants;
};

} // namespace qelui::limner
