/*
 * Keeps an image together with variants of it at other scale ratios and picks the one that suits a
 * wanted ratio. `AppendVariant` fills the map, and the lookups all go through `FindVariant`, which
 * counts the image itself as a candidate.
 */
#include <qelui/drawing/limner/ImageInterface.h>

#include <boost/make_shared.hpp>

namespace qelui::limner {

void ImageInterface::SetScaleRatio(const ScaleRatio& ratio)
{
    // A positive numerator keeps the division in `AdjustForScaleRatio` from dividing by zero.
    Require(ratio.numerator() > 0);
    mScaleRatio = ratio;
}

int ImageInterface::AdjustForScaleRatio(int pixels) const
{
    // Multiplying in 64 bits first avoids overflow and loses less to rounding: 100 pixels at 3/2
    // give 200 / 3 = 66.
    return SaturatingCast<int>(std::int64_t{pixels} * mScaleRatio.denominator() / mScaleRatio.numerator());
}

ImageInterfacePtr ImageInterface::AcquireVariant(const ScaleRatio& ratio, bool nearest) const
{
    return const_cast<ImageInterface*>(FindVariant(ratio, nearest));
}

bool ImageInterface::HasVariant(const ScaleRatio& ratio) const
{
    return FindVariant(ratio, /*nearest=*/false) != nullptr;
}

void ImageInterface::AppendVariant(const ScaleRatio& ratio, const ImageInterfacePtr& variant)
{
    Require(variant);
    // The variant takes the ratio of its key, so that the image found reports the ratio it was
    // chosen by.
    variant->SetScaleRatio(ratio);
    if (!mVariants)
        mVariants = boost::make_shared<VariantMap>();
    mVariants->emplace(ratio, variant);
}

const ImageInterface* ImageInterface::FindVariant(const ScaleRatio& ratio, bool nearest) const
{
    const ImageInterface* best = this;
    ScaleRatio bestRatio = mScaleRatio;
    if (mVariants) {
        for (const auto& [candidateRatio, candidate] : *mVariants) {
            // While the best is too small, any larger ratio wins; after that, only a smaller one
            // that still reaches `ratio`. Wanting 2 from 1, 1.5 and 3 gives 3, and from 1 and 1.5
            // gives 1.5.
            const bool isBetter =
                bestRatio < ratio ? candidateRatio > bestRatio : candidateRatio >= ratio && candidateRatio < bestRatio;
            if (isBetter) {
                best = candidate.get();
                bestRatio = candidateRatio;
            }
        }
    }
    return nearest || bestRatio == ratio ? best : nullptr;
}

} // namespace qelui::limner
