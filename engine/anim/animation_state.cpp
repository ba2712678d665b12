/*
 * Plays named animations on numbered tracks, with queued follow-ups and crossfades, and poses a
 * skeleton from them. SetAnimation and AddAnimation create entries, Update moves their time
 * forward, and Apply writes the pose without changing the state. Starts, ends, completions and
 * events are first queued as notices and raised later by Drain, so handlers do not run in the
 * middle of a track change. Within a frame, Update goes before Apply, or the pose lags behind.
 */
#include "engine/anim/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace ae {

namespace {
// The comparison is also false for NaN, so a NaN scale or delay becomes 0.
float NonNegative(float v) { return v > 0 ? v : 0; }
}  // namespace

// A looping entry wraps and any other holds its last frame: with duration 2, track time 5 gives 1
// when looping and 2 otherwise. A negative time, which is a start delay, gives 0.
float TrackEntry::AnimationTime() const {
    double t = trackTime_ > 0 ? trackTime_ : 0;
    double dur = animation_->duration;
    if (loop && dur > 0) return static_cast<float>(std::fmod(t, dur));
    return static_cast<float>(std::min(t, dur));
}

// ---- applying

void ApplyAnimation(const AnimationData& a, float t, float alpha, const AnimationData* shared,
                    const SkeletonData& data, std::vector<BonePose>& bones, std::vector<SlotPose>& slots) {
    for (const BoneTimeline& tl : a.bones) {
        std::size_t b = static_cast<std::size_t>(tl.bone);
        // A negative index turns huge in the cast, so this one test covers both ends.
        if (b >= bones.size()) continue;
        const BoneData& bd = data.bones[b];
        BonePose& p = bones[b];
        // Channels that the incoming animation also drives are written at full weight, so the fade
        // runs straight between the two poses. With setup 0, outgoing 10, incoming 20 and mix 0.25
        // the result is 12.5; weighting the outgoing side by 0.75 would pull it towards setup and
        // give 10.625.
        std::uint8_t both = shared && b < shared->boneChannels.size() ? shared->boneChannels[b] : 0;
        if (!tl.rotate.empty()) {
            float w = (both & kChanRotate) ? 1.f : alpha;
            float v = bd.rotation + SampleKeys(tl.rotate, t);
            p.rotation += (v - p.rotation) * w;
        }
        if (!tl.translate.empty()) {
            float w = (both & kChanTranslate) ? 1.f : alpha;
            Vec2 v = SampleKeys(tl.translate, t);
            p.x += (bd.x + v.x - p.x) * w;
            p.y += (bd.y + v.y - p.y) * w;
        }
        // Scale keys multiply the setup scale, whereas rotation and translation keys are added to
        // the setup values.
        if (!tl.scale.empty()) {
            float w = (both & kChanScale) ? 1.f : alpha;
            Vec2 v = SampleKeys(tl.scale, t);
            p.scaleX += (bd.scaleX * v.x - p.scaleX) * w;
            p.scaleY += (bd.scaleY * v.y - p.scaleY) * w;
        }
    }
    for (const SlotTimeline& tl : a.slots) {
        std::size_t s = static_cast<std::size_t>(tl.slot);
        if (s >= slots.size()) continue;
        SlotPose& p = slots[s];
        std::uint8_t both = shared && s < shared->slotChannels.size() ? shared->slotChannels[s] : 0;
        if (!tl.color.empty()) {
            float w = (both & kChanColor) ? 1.f : alpha;
            p.color = Color::Lerp(p.color, SampleKeys(tl.color, t), w);
        }
        if (!tl.visible.empty()) {
            float w = (both & kChanVisible) ? 1.f : alpha;
            // Visibility cannot be blended, so it switches at half weight.
            if (w >= 0.5f) p.visible = SampleKeys(tl.visible, t);
        }
    }
}

// ---- state

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    defaultMix = data_->defaultMix;
}

const AnimationData* AnimationState::Find(const std::string& name, int track) const {
    // Callers grow tracks_ to fit the track number after this check, so the limit also bounds that
    // allocation.
    if (track < 0 || track >= kMaxTracks) {
        Log::Warn(Str("Skeleton ", data_->source, ": track ", track, " is out of range"));
        return nullptr;
    }
    const AnimationData* a = data_->FindAnimation(name);
    if (!a) Log::Warn(Str("Skeleton ", data_->source, ": no animation '", name, "'"));
    return a;
}

TrackEntryPtr AnimationState::NewEntry(int track, const AnimationData* a, bool loop) {
    auto e = std::make_shared<TrackEntry>();
    e->animation_ = a;
    // The entry shares ownership of the data because animation_ is a raw pointer obtained from it.
    e->data_ = data_;
    e->track_ = track;
    e->loop = loop;
    e->mixDuration = defaultMix;
    return e;
}

TrackEntryPtr AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)];
}

// ended_ makes sure End is queued at most once per entry. An entry that never started ends
// silently, so each End has a matching Start.
void AnimationState::EndEntry(const TrackEntryPtr& e) {
    if (!e || e->ended_) return;
    e->ended_ = true;
    if (e->started_) Queue(NoticeKind::End, e);
}

// Makes e the current entry of the track, ending `previous` (crossfading from it when asked).
void AnimationState::Begin(int track, TrackEntryPtr e, const TrackEntryPtr& previous) {
    if (previous) {
        EndEntry(previous);
        previous->next_.reset();
        // A fade involves two entries at most. If previous was still fading in, its own outgoing
        // animation drops out here; keeping it would chain up old entries.
        previous->mixingFrom_.reset();
        if (e->mixDuration > 0 && previous->started_) e->mixingFrom_ = previous;
    }
    e->mixTime_ = 0;
    e->started_ = true;
    tracks_[static_cast<std::size_t>(track)] = e;
    Queue(NoticeKind::Start, e);
}

// An unknown name or track returns null and leaves the current animation playing. Outside a
// handler, Start is raised before this returns, so a handler attached to the returned entry's
// onStart comes too late for it.
TrackEntryPtr AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    const AnimationData* a = Find(name, track);
    if (!a) return nullptr;
    if (tracks_.size() <= static_cast<std::size_t>(track)) tracks_.resize(static_cast<std::size_t>(track) + 1);
    TrackEntryPtr cur = tracks_[static_cast<std::size_t>(track)];
    // Entries queued behind the current one never start.
    for (TrackEntryPtr q = cur ? cur->next_ : nullptr; q; q = q->next_) q->ended_ = true;
    auto e = NewEntry(track, a, loop);
    if (!cur) e->mixDuration = 0;
    Begin(track, e, cur);
    Drain();
    return e;
}

// A positive delay is a point in the preceding entry's track time. Zero or less counts from that
// entry's completion, moved earlier by the mix duration so that the fade ends with it.
TrackEntryPtr AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    const AnimationData* a = Find(name, track);
    if (!a) return nullptr;
    if (tracks_.size() <= static_cast<std::size_t>(track)) tracks_.resize(static_cast<std::size_t>(track) + 1);
    TrackEntryPtr last = tracks_[static_cast<std::size_t>(track)];
    auto e = NewEntry(track, a, loop);
    if (!last) {
        e->mixDuration = 0;
        Begin(track, e, nullptr);
        // Negative track time is the wait: the entry is already current and shows its first frame,
        // but Advance queues no events until time reaches 0.
        e->trackTime_ = -NonNegative(delay);
        Drain();
        return e;
    }
    while (last->next_) last = last->next_;
    if (delay <= 0) {
        // After the previous entry completes: the end of its current loop when it is playing.
        double dur = last->animation_->duration, done = dur;
        // With duration 2, track time 5 and mix 0.2, a delay of 0 gives done = 6 and a handover at
        // 5.8. A looping entry that is itself still queued counts as one pass.
        if (last->loop && dur > 0 && last == tracks_[static_cast<std::size_t>(track)] && last->trackTime_ > 0)
            done = (std::floor(last->trackTime_ / dur) + 1) * dur;
        delay = static_cast<float>(std::max(0.0, done + delay - e->mixDuration));
    }
    e->delay = delay;
    last->next_ = e;
    return e;
}

// Stops the track without a fade. The slot is emptied before Drain, so an End handler sees the
// track free and can start something new on it.
void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
    TrackEntryPtr cur = tracks_[static_cast<std::size_t>(track)];
    if (!cur) return;
    for (TrackEntryPtr q = cur->next_; q; q = q->next_) q->ended_ = true;
    cur->next_.reset();
    cur->mixingFrom_.reset();
    tracks_[static_cast<std::size_t>(track)].reset();
    EndEntry(cur);
    Drain();
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

void AnimationState::Queue(NoticeKind k, const TrackEntryPtr& e, const EventKey* ev) {
    notices_.push_back({k, e, ev});
}

void AnimationState::Drain() {
    if (draining_) return;
    // A handler may drop the last owner of this state (a graphic rebuilt from new data).
    auto self = weak_from_this().lock();
    draining_ = true;
    // Handlers may set animations, which adds notices that are raised in this same pass.
    for (std::size_t i = 0; i < notices_.size(); ++i) {
        // Copied because a handler may queue more notices and reallocate the vector; the copy also
        // keeps the entry alive while its handlers run.
        Notice n = notices_[i];
        TrackEntry& e = *n.entry;
        switch (n.kind) {
            case NoticeKind::Start:
                e.onStart.Raise(e);
                start.Raise(e);
                break;
            case NoticeKind::Complete:
                e.onComplete.Raise(e);
                complete.Raise(e);
                break;
            case NoticeKind::End:
                e.onEnd.Raise(e);
                end.Raise(e);
                break;
            case NoticeKind::Event:
                e.onEvent.Raise(e, *n.ev);
                event.Raise(e, *n.ev);
                break;
        }
    }
    notices_.clear();
    draining_ = false;
}

// Moves an entry's track time to `to`, queueing the events and completions passed on the way.
void AnimationState::Advance(const TrackEntryPtr& e, double to) {
    double from = e->processed_;
    e->trackTime_ = to;
    if (to < 0) return;  // still delayed
    const AnimationData& a = *e->animation_;
    double dur = a.duration;
    // Events at exactly 0 belong to the first advance.
    double lo = from < 0 ? -1e-9 : from;
    // processed_ marks how far notices have been queued, so standing still or moving back queues
    // nothing twice.
    if (to <= lo) return;
    e->processed_ = to;
    // The window excludes its start and includes its end, so a key on a step boundary fires once.
    // Looping over duration 2 from 1.9 to 2.6 with a key at 0.5 queues Complete for 2.0, then the
    // event at 2.5.
    auto fire = [&](double t0, double offset) {
        for (const EventKey& ev : a.events) {
            double t = offset + ev.time;
            if (t > t0 && t <= to && ev.time <= dur) Queue(NoticeKind::Event, e, &ev);
        }
    };
    // A zero duration must take this branch even when looping, since the cycle count below divides
    // by it.
    if (!e->loop || dur <= 0) {
        fire(lo, 0);
        if (lo < dur && dur <= to) Queue(NoticeKind::Complete, e);
        return;
    }
    double first = std::floor(std::max(lo, 0.0) / dur);
    double last = std::floor(to / dur);
    if (last - first > 64) first = last - 64;  // a huge step: only the latest cycles matter
    for (double k = first; k <= last; k += 1) {
        fire(lo, k * dur);
        double end = (k + 1) * dur;
        if (end > lo && end <= to) Queue(NoticeKind::Complete, e);
    }
}

void AnimationState::Update(float dt) {
    dt *= NonNegative(timeScale);
    if (dt < 0 || !std::isfinite(dt)) dt = 0;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        TrackEntryPtr e = tracks_[i];
        if (!e) continue;
        if (auto from = e->mixingFrom_) {
            // The outgoing time is moved directly rather than through Advance, so a fading entry
            // keeps animating but raises no more events or completions.
            from->trackTime_ += dt * NonNegative(from->timeScale);
            e->mixTime_ += dt;
            if (e->mixTime_ >= e->mixDuration) e->mixingFrom_.reset();
        }
        float real = dt;  // seconds of state time still to play on this track
        // One step can pass through several queued entries. At track time 1.9 with 0.3 s left,
        // scale 2 and a handover at 2.0, the target is 2.5; the 0.5 beyond it is 0.25 s of state
        // time, which the next entry plays at its own scale.
        while (true) {
            float scale = NonNegative(e->timeScale);
            double target = e->trackTime_ + static_cast<double>(real) * scale;
            TrackEntryPtr n = e->next_;
            if (!n || target < n->delay) {
                Advance(e, target);
                break;
            }
            // The queued entry takes over at its delay; the rest of the step is its own.
            Advance(e, std::max<double>(n->delay, e->trackTime_));
            double over = target - n->delay;
            real = scale > 0 ? static_cast<float>(std::max(0.0, over) / scale) : 0.f;
            e->next_.reset();
            Begin(static_cast<int>(i), n, e);
            n->trackTime_ = 0;
            e = n;
        }
    }
    // Raised after the loop, so handlers that set or clear animations cannot change tracks_ while
    // it is being walked.
    Drain();
}

void AnimationState::Apply(Skeleton& sk) const {
    // Starting from the setup pose makes the result depend on the tracks alone, not on the last
    // frame. Tracks are applied in rising order, so a higher one overrides the channels it shares
    // with a lower one.
    sk.SetBonesToSetupPose();
    sk.SetSlotsToSetupPose();
    for (const TrackEntryPtr& e : tracks_) {
        if (!e) continue;
        const TrackEntryPtr& from = e->mixingFrom_;
        if (from && e->mixDuration > 0) {
            float mix = Clamp01(e->mixTime_ / e->mixDuration);
            ApplyAnimation(*from->animation_, from->AnimationTime(), 1 - mix, e->animation_, *data_, sk.bones,
                           sk.slots);
            ApplyAnimation(*e->animation_, e->AnimationTime(), mix, nullptr, *data_, sk.bones, sk.slots);
        } else {
            ApplyAnimation(*e->animation_, e->AnimationTime(), 1, nullptr, *data_, sk.bones, sk.slots);
        }
    }
}

}  // namespace ae
