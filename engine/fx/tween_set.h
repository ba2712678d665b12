#pragma once
// A tween set: a sequence of tweens configured on a scene object (a panel's pop-in, a label's
// pulse), played on enable or by code, and restarted from its beginning with Restart().
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/fx/tweens.h"

namespace ae {

struct TweenStep {
    TweenKind kind = TweenKind::Scale;
    // The object the step tweens: a child path ("Title", "Box/Icon") below the set's object; empty
    // for the set's own object. A missing path is logged and the step is left out.
    std::string path;
    // Start value: from when hasFrom, else where the previous step on the same object and property
    // ended, else the value the property had when the set first played. Rotate and Float use x.
    bool hasFrom = false;
    Vec2 from{}, to{};
    // Float steps: writes the value on the step's object (e.g. a canvas group's alpha).
    std::function<void(GameObject&, float)> apply;
    float duration = 0.3f;
    float delay = 0;            // after the step's slot begins
    Ease ease = kDefaultEase;
    bool withPrevious = false;  // starts together with the previous step instead of after the set so far
};

class TweenSet : public Cloneable<TweenSet> {
public:
    std::vector<TweenStep> steps;
    bool playOnEnable = true;
    bool unscaled = false;  // runs in real time (panels shown while the game is paused)
    std::function<void()> onComplete;

    // Plays from the beginning unless it is already playing.
    void Play();
    // Kills what runs, puts every tweened property back to its start value and plays from the start.
    void Restart();
    // Stops; with complete every step jumps to its end value (the set's completion does not run).
    void Kill(bool complete = false);
    bool IsPlaying() const;
    // Length of the whole set in seconds.
    float Duration() const;

    TweenSet() = default;
    TweenSet(const TweenSet& o);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Resolved {
        Transform* transform = nullptr;
        Vec2 from{};
        bool firstOnProperty = false;
    };
    bool Resolve();

    std::vector<Resolved> resolved_;
    std::vector<Tween> running_;
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

}  // namespace ae
