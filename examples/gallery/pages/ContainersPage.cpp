/*
 * Registers a gallery page whose whole content comes from AddControlsContainerDemo, called with a
 * caption of its own.
 */
#include "pages/ControlsContainerDemo.h"

namespace gallery {
namespace {

void Build(Page& page)
{
    AddControlsContainerDemo(page, L"A controls container");
}

const PageEntry kEntry{PageEntry::Group::Controls, L"containers",
                       L"A controls container, whose controls users move, zoom, save and restore", Build};

} // namespace
} // namespace gallery
