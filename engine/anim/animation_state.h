#pragma once
// Tracks of animations applied to a skeleton: set or queue an animation by name with a loop flag,
// time scales, crossfades, and start / complete / end / event notices.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/core/event.h"

namespace ae {

class AnimationState;

// One animation playing or queued on a track. Kept alive by the handle callers hold.
class TrackEntry {
public:
    const AnimationData* animation() const { return animation_; }
    const std::string& name() const { return animation_->name; }
    int trackIndex() const { return track_; }
    float duration() const { return animation_->duration; }

    bool loop = false;
    // Speed of this entry on top of the state's time scale (negative counts as 0).
    float timeScale = 1;
    // Seconds of the previous entry's track time after which a queued entry starts.
    float delay = 0;
    // Crossfade from the entry it replaced.
    float mixDuration = 0;

    // Seconds this entry has played (scaled by its time scale); negative while delayed.
    float trackTime() const { return static_cast<float>(trackTime_); }
    void SetTrackTime(float t) { trackTime_ = t; }
    // Position inside the animation: wrapped when looping, held at the end otherwise.
    float AnimationTime() const;
    // A non-looping entry that has reached its end (it keeps showing the last frame).
    bool IsComplete() const { return !loop && trackTime_ >= animation_->duration; }
    bool ended() const { return ended_; }

    Event<TrackEntry&> onStart;
    Event<TrackEntry&> onComplete;  // each loop, or once for a non-looping entry
    Event<TrackEntry&> onEnd;       // replaced, cleared, or taken over by the next queued entry
    Event<TrackEntry&, const EventKey&> onEvent;

private:
    friend class AnimationState;
    const AnimationData* animation_ = nullptr;
    std::shared_ptr<const SkeletonData> data_;  // keeps animation_ alive with the handle
    int track_ = 0;
    double trackTime_ = 0;
    double processed_ = -1;  // track time up to which events and completes have been raised
    float mixTime_ = 0;
    bool started_ = false;
    bool ended_ = false;
    std::shared_ptr<TrackEntry> next_;
    std::shared_ptr<TrackEntry> mixingFrom_;
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class AnimationState : public std::enable_shared_from_this<AnimationState> {
public:
    static constexpr int kMaxTracks = 16;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    const SkeletonData& data() const { return *data_; }

    // Speed of every track (negative counts as 0).
    float timeScale = 1;
    // Crossfade applied to new entries that replace another; from the skeleton data by default.
    float defaultMix = 0;

    // Replaces what plays on the track (and drops its queue). An unknown name is logged, changes
    // nothing and returns nullptr.
    TrackEntryPtr SetAnimation(int track, const std::string& name, bool loop);
    // Queues after the last entry of the track: delay > 0 starts it that many seconds after the
    // previous entry began; delay <= 0 when the previous one completes (plus delay). On an empty
    // track it starts after delay seconds.
    TrackEntryPtr AddAnimation(int track, const std::string& name, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntryPtr GetCurrent(int track) const;
    bool HasAnimation(const std::string& name) const { return data_->FindAnimation(name) != nullptr; }

    // Advances every track by dt seconds and raises the notices.
    void Update(float dt);
    // Poses the skeleton: bones and slots from the setup pose, then each track in order.
    void Apply(Skeleton& skeleton) const;

    Event<TrackEntry&> start;
    Event<TrackEntry&> complete;
    Event<TrackEntry&> end;
    Event<TrackEntry&, const EventKey&> event;

private:
    enum class NoticeKind { Start, Complete, End, Event };
    struct Notice {
        NoticeKind kind;
        TrackEntryPtr entry;
        const EventKey* ev;
    };
    const AnimationData* Find(const std::string& name, int track) const;
    TrackEntryPtr NewEntry(int track, const AnimationData* a, bool loop);
    void EndEntry(const TrackEntryPtr& e);
    void Begin(int track, TrackEntryPtr e, const TrackEntryPtr& previous);
    void Advance(const TrackEntryPtr& e, double to);
    void Queue(NoticeKind k, const TrackEntryPtr& e, const EventKey* ev = nullptr);
    void Drain();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<TrackEntryPtr> tracks_;
    std::vector<Notice> notices_;
    bool draining_ = false;
};

// Applies one animation at a time to a pose with a weight (1 = fully). Channels also keyed by
// `shared` use weight 1 (the entry being crossfaded into overrides them).
void ApplyAnimation(const AnimationData& a, float time, float alpha, const AnimationData* shared,
                    const SkeletonData& data, std::vector<BonePose>& bones, std::vector<SlotPose>& slots);

}  // namespace ae
