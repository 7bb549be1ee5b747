// A set keeps the candidates whose minimum sizes no other beats, and of several with one size the last that it was
// offered. So the search has two steps: find those sizes, then find the last cut that has each.
//
// Here a cut's "width" runs along its lines and its "depth" across them, whichever way the group wraps. Depths are
// summed from the first line to the last, as the arrangements do it: rounded sums never decrease when a term grows, so
// keeping only the least partial sums loses nothing, and the results agree to the last bit.

#include <qelui/layout/arrange/GroupKinds.h>

#include "Measures.h"

#include <limits>

namespace qelui::arrange::impl {
namespace {

constexpr float kUnreachable = std::numeric_limits<float>::infinity();

/// A line, or a stack of lines without its spacing and margins.
struct Block {
    float width = 0;
    float depth = 0;

    bool NeedsNoMoreRoomThan(const Block& other) const { return width <= other.width && depth <= other.depth; }
};

/// Adds a block to a list in which none needs at least as much room as another.
void AddUnlessBeaten(std::vector<Block>& front, const Block& block)
{
    if (std::ranges::any_of(front, [&](const Block& entry) { return entry.NeedsNoMoreRoomThan(block); }))
        return;
    std::erase_if(front, [&](const Block& entry) { return block.NeedsNoMoreRoomThan(entry); });
    front.push_back(block);
}

/// A minimum size that cuts reach, with the most lines that any of them has.
struct Goal {
    PointF size;
    std::size_t lineCount;
};

/// Searches the cuts of two or more lines.
class CutSearch {
public:
    CutSearch(const LineMetrics& line, const LineMetrics& stack, const ArrangementList& members)
        : mStack(stack), mCount(members.size()), mLines(mCount * (mCount + 1)), mReach(mCount)
    {
        std::vector<Block> sizes;
        sizes.reserve(mCount);
        for (const IArrangementPtr& member : members) {
            const PointF size = member->MinSize();
            const auto finite = [](float length) { return std::isfinite(length) ? length : Bounded(length); };
            sizes.push_back({finite(Along(size, line.axis)), finite(Along(size, stack.axis))});
        }

        for (std::size_t begin = 0; begin < mCount; ++begin) {
            Block run = sizes[begin];
            Line(begin, begin + 1) = run; // A member alone in its line stands for itself.
            for (std::size_t end = begin + 2; end <= mCount; ++end) {
                run = {run.width + sizes[end - 1].width, std::max(run.depth, sizes[end - 1].depth)};
                Line(begin, end) = {line.Length(end - begin, run.width), line.Thickness(run.depth)};
            }
        }
    }

    /// The minimum sizes that no other cut beats.
    std::vector<Goal> FindGoals()
    {
        // fronts[end] holds the unbeaten stacks of the first `end` members in the current number of lines.
        std::vector<std::vector<Block>> fronts(mCount + 1);
        for (std::size_t end = 1; end < mCount; ++end)
            fronts[end] = {Line(0, end)};

        std::vector<Goal> goals;
        for (std::size_t lineCount = 2; lineCount <= mCount; ++lineCount) {
            // Downwards, because each front is made of the earlier ones with one line fewer.
            for (std::size_t end = mCount; end >= lineCount; --end) {
                fronts[end].clear();
                for (std::size_t begin = end - 1; begin >= lineCount - 1; --begin) {
                    const Block line = Line(begin, end);
                    for (const Block& above : fronts[begin])
                        AddUnlessBeaten(fronts[end], {std::max(above.width, line.width), above.depth + line.depth});
                }
            }
            for (const Block& stack : fronts[mCount])
                AddGoal(goals, {mStack.Size(lineCount, stack.depth, stack.width), lineCount});
        }
        return goals;
    }

    /// Of the cuts that reach the goal, the one with the shortest first line, then the shortest second line and so on.
    Cut FindLastCut(const Goal& goal)
    {
        for (std::size_t begin = 0; begin < mCount; ++begin) {
            mReach[begin] = mCount;
            while (mReach[begin] > begin && !Fits(Line(begin, mReach[begin]), goal))
                --mReach[begin];
        }

        Cut cut;
        cut.reserve(goal.lineCount);
        std::size_t begin = 0;
        float depth = 0;
        for (std::size_t linesLeft = goal.lineCount - 1; linesLeft > 0; --linesLeft) {
            // One of the possible lines leads to the goal, so the longest need not be tried.
            const std::size_t lastEnd = std::min(mReach[begin], mCount - linesLeft);
            std::size_t end = begin + 1;
            while (end < lastEnd &&
                   !(Fits(Line(begin, end), goal) && CanFinish(goal, end, linesLeft, depth + Line(begin, end).depth)))
                ++end;
            cut.push_back(end - begin);
            depth += Line(begin, end).depth;
            begin = end;
        }
        cut.push_back(mCount - begin);
        return cut;
    }

private:
    /// The line of the members from `begin` up to, but without, `end`.
    Block& Line(std::size_t begin, std::size_t end) { return mLines[begin * (mCount + 1) + end]; }

    bool Fits(const Block& line, const Goal& goal) const
    {
        return mStack.Thickness(line.width) <= Along(goal.size, Across(mStack.axis));
    }

    /// The rule of ArrangementSet: a newcomer of the same size wins.
    static void AddGoal(std::vector<Goal>& goals, const Goal& added)
    {
        std::erase_if(goals, [&](const Goal& goal) { return NeedsNoMoreRoom(added.size, goal.size); });
        if (std::ranges::none_of(goals, [&](const Goal& goal) { return NeedsNoMoreRoom(goal.size, added.size); }))
            goals.push_back(added);
    }

    /// Whether the members from `first` on can fill `linesLeft` more lines, below `depth`, within the goal's size.
    bool CanFinish(const Goal& goal, std::size_t first, std::size_t linesLeft, float depth)
    {
        // mDepths[end] is the least depth with which the lines so far can end there.
        mDepths.assign(mCount + 1, kUnreachable);
        mDepths[first] = depth;
        std::size_t furthest = first;
        for (; linesLeft > 0; --linesLeft, ++first) {
            const std::size_t lastEnd = mCount - (linesLeft - 1);
            for (std::size_t begin = std::min(furthest + 1, lastEnd); begin-- > first;) {
                const float above = std::exchange(mDepths[begin], kUnreachable);
                const std::size_t reach = std::min(mReach[begin], lastEnd);
                if (above == kUnreachable)
                    continue;
                for (std::size_t end = begin + 1; end <= reach; ++end)
                    if (const Block& line = Line(begin, end); Fits(line, goal))
                        mDepths[end] = std::min(mDepths[end], above + line.depth);
                furthest = std::max(furthest, reach);
            }
        }
        return mStack.Length(goal.lineCount, mDepths[mCount]) <= Along(goal.size, mStack.axis);
    }

    const LineMetrics mStack;
    const std::size_t mCount;
    std::vector<Block> mLines;
    std::vector<std::size_t> mReach; ///< The end of the longest line from each member that fits the current goal.
    std::vector<float> mDepths;
};

bool IsOfferedBefore(const Cut& cut, const Cut& other)
{
    return cut.size() != other.size() ? cut.size() < other.size() : cut > other;
}

} // namespace

std::vector<Cut> FindUsefulCuts(Axis lineAxis, const AbstractArrangeableGroup& group, const ArrangementList& members,
                                const ArrangementSet& set)
{
    std::vector<Cut> cuts;
    if (members.empty())
        return cuts;

    const LineMetrics stack(Across(lineAxis), &group, /*isTopLevel=*/true);
    const PointF onlyLine = members.size() == 1
                                ? members.front()->MinSize()
                                : GroupArrangement::MinSizeOf(lineAxis, group, members, /*isTopLevel=*/true);
    if (set.Admits(stack.Size(1, Along(onlyLine, stack.axis), Along(onlyLine, lineAxis))))
        cuts.push_back({members.size()});

    CutSearch search(LineMetrics(lineAxis, &group, /*isTopLevel=*/false), stack, members);
    for (const Goal& goal : search.FindGoals())
        if (set.Admits(goal.size))
            cuts.push_back(search.FindLastCut(goal));
    std::ranges::sort(cuts, IsOfferedBefore);
    return cuts;
}

} // namespace qelui::arrange::impl
