#pragma once
// When to ask for a rating: the first time the player stands on a new best wave after waves 13,
// 31 and 51, each asked at most once, and never again once the player chose "Rate".
//
// One for the game session; each battle binds itself at set-up, so a reload never leaves the
// manager holding a battle that is gone.
namespace ok {

class Battle;

class ReviewRequestManager {
public:
    static ReviewRequestManager& Get();
    // The session's manager, if one was made.
    static ReviewRequestManager* Find();

    void Init(Battle& battle);
    // A battle going away unbinds itself.
    void Forget(const Battle& battle);
    // At each new wave: opens the rating prompt when this is its moment; true when it opened.
    bool CheckForRequestReview();

private:
    Battle* battle_ = nullptr;
};

}  // namespace ok
