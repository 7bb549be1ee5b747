/*
 * Counts the heap allocations made by looking up theme colours through the free function, a client
 * without a supplier and a client with a named theme's supplier. The figure expects none.
 */
#include "Benchmark.h"

#include <qelui/drawing/theme/KeyframeThemeEditor.h>
#include <qelui/ui/node/ThemeClient.h>
#include <qelui/ui/node/ThemeOwner.h>

namespace qelui::bench {
namespace {

struct Client final : ui::ThemeClient {};
struct Owner final : ui::ThemeOwner {};

/// Every colour, in each of the ways that drawing code gets one.
double CountColorLookupAllocations()
{
    // Its 47 characters exceed a string's inline buffer, so a lookup that copied the name would
    // show as an allocation.
    const UTF16String name = L"A theme with a name too long for a small string";
    ui::Theme::RegisterTheme(name, MakeRef<ui::KeyframeThemeEditor>());
    Owner owner;
    owner.SetThemeName(name, /*refreshAll=*/false);
    Client named;
    named.UI_SetThemeSupplier(owner.GetSharedThemeSupplier());
    const Client plain;

    const auto lookUp = [&] {
        for (std::size_t id = 0; id <= ui::kThemeColorCount; ++id) {
            Consume(ui::GetColor(id));
            Consume(plain.GetThemeColor(id));
            Consume(named.GetThemeColor(id));
        }
    };
    // Called before measuring, so that anything a first call sets up is not counted.
    ui::Theme::Get();
    return static_cast<double>(MeasureHeapUse(lookUp).allocations);
}

const Figure kColorLookup{"draw.color_lookup_allocations", 0, CountColorLookupAllocations};

} // namespace
} // namespace qelui::bench
