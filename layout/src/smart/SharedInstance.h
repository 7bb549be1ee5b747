#pragma once

#include <qelui/platform/Types.h>

namespace qelui::layout {

/// The one instance of a class without state, made on first use.
template <class T>
boost::intrusive_ptr<T> SharedInstance()
{
    static const boost::intrusive_ptr<T> sInstance = MakeRef<T>();
    return sInstance;
}

} // namespace qelui::layout
