#pragma once

#include <qelui/platform/Types.h>

#include <windows.h>

#include <functional>
#include <string>

namespace qelui::bench {

/// The floor under the figures of scrolling and repainting: what plain GDI does with the same pixels, in the same
/// process and under the same system, written with plain system calls. A window of rows of cells, each cell one line
/// of text and each row a separator line under it, painted by FillRect, PatBlt and ExtTextOutW within the update
/// region. A page step shows the rows below and paints them all; a row step moves the pixels that stay in view by
/// ScrollWindowEx and paints the strip that comes into view.
class GdiFloor {
public:
    struct Rows {
        /// Where the window lies on the screen, and so its size.
        Rect32 frame;
        /// From the top of one row to the top of the next, the separator included.
        int pitch = 0;
        int columns = 1;
        int columnWidth = 0;
        /// The font's height in pixels, and the text's distance from its cell's left edge.
        int fontSize = 0;
        int textInset = 0;
        long count = 0;
        std::function<std::wstring(long row, int column)> text;
    };

    explicit GdiFloor(Rows rows);
    ~GdiFloor();
    GdiFloor(const GdiFloor&) = delete;
    GdiFloor& operator=(const GdiFloor&) = delete;

    /// The same rows painted again whole.
    void Repaint() const;
    /// Each step shows the page below, every row of it new.
    void StepPages(int steps);
    /// Each step moves the rows up by one.
    void StepRows(int steps);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc, const RECT& area) const;
    int RowsInView() const { return mRows.frame.height / mRows.pitch; }
    void MoveTop(long rows);

    Rows mRows;
    long mTop = 0;
    HWND mWindow = nullptr;
    HFONT mFont = nullptr;
    HBRUSH mBackground = nullptr;
    HBRUSH mSeparator = nullptr;
};

} // namespace qelui::bench
