/*
 * Plays a list of steps as one sequence of tweens. Resolve finds each step's target and start
 * value once; Restart then rewinds the properties and starts all tweens together, with delays that
 * place them on a common timeline. A generation counter, raised by every Kill, tells completion
 * callbacks whether their run is still the current one.
 */
#include "engine/fx/tween_set.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/log.h"

namespace ae {

// Resolved targets and running tweens are not copied, so a clone looks up its own children.
TweenSet::TweenSet(const TweenSet& o)
    : Cloneable<TweenSet>(o), steps(o.steps), playOnEnable(o.playOnEnable), unscaled(o.unscaled),
      onComplete(o.onComplete) {}

bool TweenSet::Resolve() {
    if (!gameObject()) return false;
    // Steps resolve once, when the set first plays; steps added later resolve when next played,
    // and the earlier steps keep the start values captured then.
    std::size_t first = resolved_.size();
    if (first > steps.size()) {
        resolved_.resize(steps.size());
        first = steps.size();
    }
    if (first == steps.size()) return true;
    resolved_.resize(steps.size());
    // Holds the value that the latest step leaves on each property, so a chained step can start
    // there.
    std::map<std::pair<Transform*, TweenKind>, Vec2> last;
    // Steps resolved earlier count too: an added step continues from their end values.
    for (std::size_t i = 0; i < first; ++i)
        if (resolved_[i].transform) last[{resolved_[i].transform, steps[i].kind}] = steps[i].to;
    for (std::size_t i = first; i < steps.size(); ++i) {
        const TweenStep& st = steps[i];
        Transform* t = st.path.empty() ? transform() : transform()->Find(st.path);
        if (!t) {
            // The entry stays without a transform and counts as resolved, so the child is not
            // looked for again on later plays.
            Log::Warn(Str("Tween set on ", gameObject()->name, ": no child \"", st.path, "\"; step ", i, " left out"));
            continue;
        }
        Resolved& r = resolved_[i];
        r.transform = t;
        auto key = std::make_pair(t, st.kind);
        auto it = last.find(key);
        r.firstOnProperty = it == last.end();
        if (st.hasFrom) {
            r.from = st.from;
        } else if (it != last.end()) {
            // After a move to (1, 0), a move to (3, 0) without its own start begins at (1, 0), not
            // where the object stands now.
            r.from = it->second;
        } else {
            switch (st.kind) {
                case TweenKind::Move: r.from = t->position(); break;
                case TweenKind::LocalMove: r.from = t->localPosition; break;
                case TweenKind::Rotate: r.from = {t->rotation(), 0}; break;
                case TweenKind::Scale: r.from = t->localScale; break;
                case TweenKind::Float: r.from = {0, 0}; break;
            }
        }
        last[key] = st.to;
    }
    return true;
}

float TweenSet::Duration() const {
    float setEnd = 0, prevStart = 0;
    for (const TweenStep& st : steps) {
        // Steps of 1 s, then 1 s with the previous and a 0.5 s delay, end at 1.5, where the next
        // one starts. prevStart leaves out the delay, so a further parallel step would start at 0.
        // Restart must use the same arithmetic.
        float start = st.withPrevious ? prevStart : setEnd;
        prevStart = start;
        setEnd = std::max(setEnd, start + std::max(st.delay, 0.f) + std::max(st.duration, 0.f));
    }
    return setEnd;
}

void TweenSet::Play() {
    if (IsPlaying()) return;
    Restart();
}

void TweenSet::Restart() {
    // Must come before the generation is read below, since Kill raises it.
    Kill(false);
    if (!Resolve()) return;
    // Back to the start values, so what runs later in the set starts from the beginning too.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Resolved& r = resolved_[i];
        // Only the first step on a property rewinds it; a later one would overwrite that with a
        // value from mid-sequence.
        if (!r.transform || !r.firstOnProperty) continue;
        const TweenStep& st = steps[i];
        switch (st.kind) {
            case TweenKind::Move: r.transform->SetPosition(r.from); break;
            case TweenKind::LocalMove: r.transform->localPosition = r.from; break;
            case TweenKind::Rotate: r.transform->SetRotation(r.from.x); break;
            case TweenKind::Scale: r.transform->localScale = r.from; break;
            case TweenKind::Float:
                if (st.apply) st.apply(*r.transform->gameObject(), r.from.x);
                break;
        }
    }
    auto& tw = Tweens::Current();
    int gen = *generation_;
    // Counts the started tweens; the last to finish calls the set's onComplete.
    auto remaining = std::make_shared<int>(0);
    std::weak_ptr<int> genRef = generation_;
    Ref<TweenSet> self(this);
    float setEnd = 0, prevStart = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TweenStep& st = steps[i];
        float start = st.withPrevious ? prevStart : setEnd;
        prevStart = start;
        float begin = start + std::max(st.delay, 0.f);
        setEnd = std::max(setEnd, begin + std::max(st.duration, 0.f));
        const Resolved& r = resolved_[i];
        // Skipped only after the times are worked out, so a step without a target still takes up
        // its time.
        if (!r.transform) continue;
        TweenSpec spec;
        spec.kind = st.kind;
        spec.transform = r.transform;
        if (st.kind == TweenKind::Float) {
            GameObject* go = r.transform->gameObject();
            spec.owner = go;
            auto apply = st.apply;
            spec.apply = [go, apply](float v) {
                if (apply) apply(*go, v);
            };
        }
        spec.hasFrom = true;
        spec.from = r.from;
        spec.to = st.to;
        spec.duration = st.duration;
        // Measured from the start of the set: the second of two 1 s steps gets a delay of 1.
        spec.delay = begin;
        spec.ease = st.ease;
        spec.unscaled = unscaled;
        spec.onComplete = [self, genRef, gen, remaining] {
            auto g = genRef.lock();
            if (!g || *g != gen) return;
            if (--*remaining > 0) return;
            if (TweenSet* s = self.get(); s && s->onComplete) s->onComplete();
        };
        Tween t = tw.Start(std::move(spec));
        if (t) {
            ++*remaining;
            running_.push_back(t);
        }
    }
}

void TweenSet::Kill(bool complete) {
    // Raised before the tweens are killed, so a completion callback set off by the killing finds
    // an old generation and does not report the set as complete.
    ++*generation_;
    // Emptied first, so code reached from a kill sees no running tweens.
    auto list = std::move(running_);
    running_.clear();
    for (Tween& t : list) t.Kill(complete);
}

bool TweenSet::IsPlaying() const {
    // Finished tweens stay in the list until the next Kill, so its size says nothing about
    // playing.
    return std::any_of(running_.begin(), running_.end(), [](const Tween& t) { return t.active(); });
}

void TweenSet::OnEnable() {
    // Start values captured at the first play are kept, so enabling the object again rewinds to
    // those.
    if (playOnEnable) Restart();
}

void TweenSet::OnDisable() { Kill(false); }

}  // namespace ae
