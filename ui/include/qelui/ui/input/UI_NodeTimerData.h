#pragma once

#include <qelui/platform/Types.h>

namespace qelui::ui {

class UI_Node;

/// One timer that a node installed. The platform derives a record that runs a native timer for as long as it lives.
class QELUI_API UI_NodeTimerData : public RefCountedObject {
public:
    UI_NodeTimerData(UI_Node* node, long timerID, float seconds) : mNode(node), mTimerID(timerID), mSeconds(seconds) {}

    UI_Node* GetNode() const { return mNode; }
    long GetTimerID() const { return mTimerID; }

    /// Seconds between ticks.
    float GetInterval() const { return mSeconds; }

private:
    UI_Node* mNode;
    long mTimerID;
    float mSeconds;
};

} // namespace qelui::ui
