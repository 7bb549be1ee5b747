#pragma once

// The everyday names of the core library, as the rest of qelui and its hosts spell them.

#include <qelui/core/config/Error.h>
#include <qelui/core/config/ErrorManager.h>
#include <qelui/core/geom/Matrix.h>
#include <qelui/core/geom/Point.h>
#include <qelui/core/geom/Rect.h>
#include <qelui/core/math/Math.h>
#include <qelui/core/text/Strings.h>
#include <qelui/core/utility/Flags.h>
#include <qelui/core/utility/RefCountedObject.h>
#include <qelui/core/utility/ScExit.h>
#include <qelui/core/utility/Scoped.h>
#include <qelui/core/utility/SharedFunctions.h>
#include <qelui/platform/Api.h>

namespace qelui {

using qelcore::StdString;
using qelcore::UTF16Char;
using qelcore::UTF16String;
using qelcore::UTF16StringView;
using qelcore::utility::AsciiToUTF16;
using qelcore::utility::UTF16to8;
using qelcore::utility::UTF8to16;

using qelcore::geom::MatrixF;
using qelcore::geom::Point32;
using qelcore::geom::PointF;
using qelcore::geom::PointT;
using qelcore::geom::Rect32;
using qelcore::geom::RectCorner;
using qelcore::geom::RectF;
using qelcore::geom::RectT;
using qelcore::geom::ScaleMatrixF;

using qelcore::math::CeilToInt;
using qelcore::math::FloorToInt;
using qelcore::math::IsNearlyEqual;
using qelcore::math::RoundToInt;
using qelcore::math::SaturatingCast;
using qelcore::math::TruncateToInt;

using qelcore::config::ErrorLevel;
using qelcore::config::GuardedCall;
using qelcore::config::Require;
using qelcore::config::ThrowError;

using qelcore::utility::Flags;
using qelcore::utility::HeldFunctions;
using qelcore::utility::IsCallable;
using qelcore::utility::KeepAlive;
using qelcore::utility::MakeRef;
using qelcore::utility::MakeSharedFunction;
using qelcore::utility::RefCountedObject;
using qelcore::utility::ScExit;
using qelcore::utility::ScopedPtr;
using qelcore::utility::ScValue;
using qelcore::utility::SharedFunction;
using qelcore::utility::SharedFunctions;

} // namespace qelui
