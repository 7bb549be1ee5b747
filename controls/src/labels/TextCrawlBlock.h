#pragma once

#include <qelui/controls/labels/UI_TextCrawl.h>

namespace qelui::controls {

/// A wrapped text, which a crawl shares with its drawing records.
struct TextCrawlBlock {
    explicit TextCrawlBlock(std::vector<TextCrawlLine> lines, float height = 0);

    std::vector<TextCrawlLine> lines;
    float height;
    /// False when tags have moved some line's top above that of the line before it.
    bool runsDownwards;
};

struct TextCrawlStyle {
    float fontSize = 0;
    float lineSpacing = 0;
    bool bold = false;
    bool italic = false;
};

/// Reads the tags of each paragraph, which ends with CR, and breaks it into lines narrower than `width`.
TextCrawlBlock WrapCrawlText(UTF16StringView text, float width, const TextCrawlStyle& plainStyle,
                             const limner::SupplierInterface* supplier, const UTF16String& fontName);

} // namespace qelui::controls
