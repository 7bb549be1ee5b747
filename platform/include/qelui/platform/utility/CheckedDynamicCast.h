#pragma once

#include <qelui/platform/Types.h>

namespace qelui::utility {

inline constexpr unsigned long kCheckedCastErrorGroup = 105;
inline constexpr long kCheckedCastErrorCode = 21;

/// A dynamic_cast to `To*` that never answers null: for null, and for an object of another class, it raises
/// kInvalidTypeConversionKey.
template <class To, class From>
auto* CheckedDynamicCast(From* object, unsigned long group = kCheckedCastErrorGroup, long code = kCheckedCastErrorCode)
{
    auto* result = dynamic_cast<std::conditional_t<std::is_const_v<From>, const To, To>*>(object);
    if (!result)
        ThrowError(ErrorLevel::Normal, qelcore::config::kInvalidTypeConversionKey, group, code);
    return result;
}

/// The same for a counted pointer: never null, and it shares the object with `object`.
template <class To, class From>
boost::intrusive_ptr<To> CheckedDynamicCast(const boost::intrusive_ptr<From>& object,
                                            unsigned long group = kCheckedCastErrorGroup,
                                            long code = kCheckedCastErrorCode)
{
    return CheckedDynamicCast<To>(object.get(), group, code);
}

} // namespace qelui::utility
