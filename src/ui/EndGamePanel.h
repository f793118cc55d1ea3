#pragma once
// The closing screen after the last story mission: background, header and text appear one after
// another over the end music, then the closing comments cycle until the player goes back.
#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"

namespace rv {

class FieldTable;

class EndGamePanel : public Component {
public:
    static constexpr int kComments = 5;
    static constexpr float kCommentSeconds = 12.0f;

    static void DescribeFields(FieldTable&) {}
    // The comment number shown after `aNumber`: 1, 2, 3, 4, 5, 1, ...
    static int NextComment(int aNumber) { return aNumber % kComments + 1; }
    int comment() const { return comment_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Sequence Reveal();
    Sequence CommentCycle();
    void ShowComment();
    SequenceHandle reveal_{};
    SequenceHandle cycle_{};
    bool revealing_ = false;
    bool cycling_ = false;
    int comment_ = 0;
};

}  // namespace rv
