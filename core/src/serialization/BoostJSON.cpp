// Boost is used as headers only; this is the one place where its JSON library is compiled.
#include <boost/json/src.hpp>
