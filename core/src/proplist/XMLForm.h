#pragma once

// What the reader and the writer of property lists share. A document looks like this:
//
//     <?xml version='1.0'?>
//     <prop.map version='4'>
//     <prop.list>
//     <prop.pair><key>width</key><int type='signed' size='32'>17</int></prop.pair>
//     <prop.pair><key>names</key><array><array.type><ustring/></array.type><ustring>a</ustring></array></prop.pair>
//     </prop.list>
//     </prop.map>
//
// The other values are <true/>, <false/>, <float>, <double>, <string> and <prop.list>. A key or string that is not
// UTF-8 has the attribute encoding='bytes', and one character for each of its bytes.

#include <type_traits>
#include <vector>

namespace qelcore::proplist {

template <class T>
inline constexpr bool kIsArray = false;

template <class Element>
inline constexpr bool kIsArray<std::vector<Element>> = true;

} // namespace qelcore::proplist
