#pragma once

namespace qelui::utility {

/// The cursors that ResourceManager::DisplayCursor knows from the start. A host gives its own any other number.
enum CursorID : int {
    kCursorArrow = 0,
    kCursorIBeam = 1,
    kCursorWait = 2,
    kCursorCross = 3,
    kCursorNotAllowed = 4,
    kCursorArrowAlternate1 = 5, ///< On Windows the plain arrow.
    kCursorArrowAlternate2 = 6, ///< On Windows the plain arrow.
    kCursorSplitLeftRight = 10,
    kCursorSplitUpDown = 11,
    kCursorSplitFourWay = 12,
    kCursorOpenHand = 13,
    kCursorClosedHand = 14,
    kCursorLeftRight = 15,
    kCursorUpDown = 16,
    kCursorPointingHand = 17,
    kCursorScrub = 18, ///< A pointing hand with arrows left and right.
    kCursorArrowWithPage = 19,
    kCursorArrowWithPages = 20,
    kCursorRing = 21,
    kCursorFourWay = 22,
    kCursorPencil = 23,
    kCursorDiagonalDown = 24, ///< From top left to bottom right.
    kCursorDiagonalUp = 25,   ///< From bottom left to top right.
    kCursorRightFromBar = 26,
    kCursorLeftFromBar = 27,
    kCursorHand = 28,
    kCursorThinCross = 29,
};

} // namespace qelui::utility
