#pragma once

#include <qelui/platform/Types.h>

namespace qelui::ui {

class UI_Node;

/// One timer that a node installed. The platform derives a record that runs a native timer for as long as it lives.
class QELUI_API UI_NodeTimerData : public RefCountedObject {
public:
    /// A timer `timerID` of `node` that ticks every `seconds`.
    UI_NodeTimerData(UI_Node* node, long timerID, float seconds) : mNode(node), mTimerID(timerID), mSeconds(seconds) {}

    /// The node whose timer it is; the record does not keep it alive.
    UI_Node* GetNode() const { return mNode; }
    /// The id that the node gave the timer.
    long GetTimerID() const { return mTimerID; }

    /// Seconds between ticks.
    float GetInterval() const { return mSeconds; }

private:
    UI_Node* mNode;
    long mTimerID;
    float mSeconds;
};

} // namespace qelui::ui
