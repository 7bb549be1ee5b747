// The examples of docs/labels.md.

#include "Context.h"

namespace qelui::controls::docs {
using namespace ui;

// The included text becomes this function's body, so `box` and `header` are the names by which it
// reaches the arguments.
void FrameUnderHeader(const boost::intrusive_ptr<UI_OutlineBox>& box, const UI_SubViewPtr& header)
{
#include "labels-1.inc"
}

void Crawl(const boost::intrusive_ptr<UI_TextCrawl>& crawl)
{
#include "labels-2.inc"
}

} // namespace qelui::controls::docs
