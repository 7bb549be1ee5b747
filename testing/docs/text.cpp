// The examples of docs/text.md.

#include "Context.h"

namespace qelui::controls::docs {
using ui::UI_Node;

void Rename(const UTF16String& name);
void SetColumnWidth(double width);
void SetAutoWidth(bool automatic);

void MakeEdit()
{
#include "text-1.inc"
}

void Calculate()
{
#include "text-2.inc"
}

// Three texts share this one body. What an earlier one declares at its outer level stays visible
// in the later ones, so they cannot declare the same name again there.
void MakeUnitFields()
{
#include "text-3.inc"
#include "text-4.inc"
#include "text-5.inc"
}

void Evaluate()
{
#include "text-6.inc"
}

void ShareSearches(const boost::intrusive_ptr<UI_SearchBox>& findBox,
                   const boost::intrusive_ptr<UI_SearchBox>& replaceBox)
{
#include "text-7.inc"
}

} // namespace qelui::controls::docs
