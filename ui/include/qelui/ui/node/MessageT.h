#pragma once

#include <qelui/ui/node/NodeFwd.h>

#include <boost/core/noncopyable.hpp>

namespace qelui::ui {

/// The base of what a node tells the handlers installed on it; `Node` is `UI_Node` or `const UI_Node`.
/// A message lives on the sender's stack, so a handler must not keep the pointer it is given.
template <class Node>
class MessageT : private boost::noncopyable {
public:
    /// A message about `subject`, which must outlive it.
    explicit MessageT(Node& subject) : mSubject(&subject) {}
    virtual ~MessageT() = default;

    /// The node that the message is about.
    Node* GetSubject() { return mSubject; }
    /// @name Subject
    /// The node that the message is about; the setter points the message at another.
    ///@{
    const Node* GetSubject() const { return mSubject; }
    void SetSubject(Node* subject) { mSubject = subject; }
    ///@}

private:
    Node* mSubject;
};

using UI_NodeMessage = MessageT<UI_Node>;
using UI_ConstNodeMessage = MessageT<const UI_Node>;

} // namespace qelui::ui
