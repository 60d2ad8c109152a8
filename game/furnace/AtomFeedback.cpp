/*
 * Turns the atoms' bounce and merge messages from the default topic into sounds, under a limit
 * counted per frame.
 */
#include "game/furnace/AtomFeedback.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "framework/audio/SoundMgr.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/GameMsg.h"

namespace rf {

void AtomFeedback::Start() {
    bounce_ = engine::AudioClip::Load("S/Bounce");
    merge_ = engine::AudioClip::Load("S/Merge");
    if (EventBus::instance) EventBus::instance->AddEvtListener(this, EventBus::DefaultTopic);
}

void AtomFeedback::OnDestroy() {
    if (EventBus::instance) EventBus::instance->RemoveEvtListenerAtAllTopic(this);
}

void AtomFeedback::OnEvt(GameMsg* msg) {
    const std::shared_ptr<engine::AudioClip>* clip = nullptr;
    if (msg->name == Evts::AtomChangeDirect) clip = &bounce_;
    else if (msg->name == Evts::AtomMerge) clip = &merge_;
    // A clip that did not load leaves here, before it can use up a place in the frame.
    if (!clip || !*clip) return;
    int64_t frame = engine::Time::frameCount();
    if (frame != frame_) {
        frame_ = frame;
        played_ = 0;
    }
    // A merge matters more than a bounce: it may take the last place of the frame.
    int cap = msg->name == Evts::AtomMerge ? MaxSoundsPerFrame + 1 : MaxSoundsPerFrame;
    // With the limit of 2, two bounces silence a third, but a merge may still play as the third
    // sound; after that the frame is full for both.
    if (played_ >= cap) return;
    SoundMgr* snd = SoundMgr::Instance();
    if (!snd) return;
    ++played_;
    snd->PlaySound("Feedback", *clip, gameObject(), volume);
}

}  // namespace rf
