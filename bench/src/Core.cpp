/*
 * Measures how property lists and callback lists scale, as the time for 100,000 entries over the
 * time for 10,000: linear work gives about 10, quadratic work about 100. The property lists are
 * built before the clock starts, so only writing them to XML and reading them back is timed, while
 * the callback lists are filled inside the timed work.
 */
#include "Benchmark.h"

#include <qelui/core/proplist/PropListUtils.h>
#include <qelui/core/utility/SharedFunctions.h>

namespace qelui::bench {
namespace {

using qelcore::proplist::PropList;

constexpr int kFew = 10'000;
constexpr int kMany = 100'000;

PropList MakeList(int keyCount)
{
    PropList list;
    for (int i = 0; i < keyCount; ++i) {
        const std::string key = "key-" + std::to_string(i);
        // Even keys hold integers and odd keys wide text, so both kinds of value make the round
        // trip.
        if (i % 2 == 0)
            list.SetValue(key, i);
        else
            list.SetValue(key, L"text " + std::to_wstring(i));
    }
    return list;
}

void WriteAndRead(const PropList& list)
{
    std::string xml;
    qelcore::proplist::utils::WritePropList(xml, list);
    PropList copy;
    qelcore::proplist::utils::ReadPropList(xml, copy);
    Consume(copy);
}

void Install(int functionCount)
{
    qelcore::utility::SharedFunctions<void()> functions;
    for (int i = 0; i < functionCount; ++i)
        functions.Add([i] { Consume(i); });
    Consume(functions);
}

double PropListGrowth()
{
    const PropList many = MakeList(kMany);
    const PropList few = MakeList(kFew);
    return TimeRatio([&] { WriteAndRead(many); }, [&] { WriteAndRead(few); });
}

double CallbacksGrowth()
{
    return TimeRatio([] { Install(kMany); }, [] { Install(kFew); });
}

const Figure kPropListGrowth{"core.proplist_growth", 15, PropListGrowth};
const Figure kCallbacksGrowth{"core.callbacks_growth", 15, CallbacksGrowth};

} // namespace
} // namespace qelui::bench
