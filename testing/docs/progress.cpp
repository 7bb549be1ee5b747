// The examples of docs/progress.md.

#include "Context.h"

#include <atomic>
#include <thread>

namespace qelui::ui::docs {
using dialogs::UI_ProgressDialog;
using qelcore::threads::AsyncCallFromMainThread;

void Export(const UI_NodePtr& parent, bool& stop)
{
#include "progress-1.inc"
}

// At 10 milliseconds each, 200 pictures copied one after another take about 2 seconds: 200 * 10 =
// 2000 milliseconds.
constexpr std::uint32_t kPictures = 200;
constexpr DWORD kMillisecondsAPicture = 10;

void CopyWithAWorker(const OS_NodeManager& manager)
{
#include "progress-2.inc"
}

} // namespace qelui::ui::docs
