#pragma once

/// Forward declarations of the drawing layer, for headers that only pass its objects around.

#include <boost/intrusive_ptr.hpp>

namespace qelui::limner {

struct ColorRGBA;

class Limner;
class SupplierInterface;
class SurfaceInterface;
class ImageInterface;
class PenInterface;
class BrushInterface;
class FontInterface;
class PathInterface;
class ShaderInterface;
class LinearShaderInterface;
class RadialShaderInterface;
class CacheInterface;
class DrawingKey;
class DataDeleter;

class PenP;
class BrushP;
class LinearShaderP;
class FontP;
class PathP;
class SurfaceP;
class ImageP;

using ImageInterfacePtr = boost::intrusive_ptr<ImageInterface>;
using CacheInterfacePtr = boost::intrusive_ptr<CacheInterface>;
using DataDeleterPtr = boost::intrusive_ptr<DataDeleter>;

} // namespace qelui::limner
