/*
 * Scrolls a content rectangle behind a viewport by changing its anchoredPosition. Drag and wheel
 * handlers either move the content directly or leave a velocity or a settle target behind, and
 * LateUpdate carries that motion on each frame and reports changes through onValueChanged.
 * UpdateBounds measures view and content in the viewport's own space, and CalculateOffset turns
 * those boxes into the correction that closes a gap at an end. The boxes are cached, so they have
 * to be refreshed after the layout or the content moves and before an offset is taken from them.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// How far the content follows a drag past its end: less the further it goes.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result approaches viewSize but never passes it: 100 past the end in a view of 400 gives
    // about 48.
    float d = (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize;
    return over < 0 ? -d : d;
}

// A critically damped spring toward target.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps the division below away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float to = target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step has reached or passed the target from either side; landing exactly on it
    // with no speed prevents an overshoot.
    if ((to - current > 0) == (out > to)) {
        out = to;
        speed = dt > 0 ? (out - to) / dt : 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return GetComponent<RectTransform>();
}

// A pending layout could still change the content's size, so it is run before anything is
// measured. A clean canvas costs nothing more than the check.
void ScrollRect::EnsureLayout() {
    if (auto* c = gameObject()->GetComponentInParent<Canvas>()) {
        Canvas* root = c->rootCanvas();
        if (root->layoutDirty()) root->UpdateCanvas();
    }
}

void ScrollRect::UpdateBounds() {
    RectTransform* vp = viewport();
    RectTransform* ct = content_.get();
    if (!vp) return;
    Rect vr = vp->rect();
    view_ = {vr.position(), vr.position() + vr.size()};
    if (!ct) {
        contentBounds_ = Bounds{};
        return;
    }
    // Going through world corners brings the content's own scale and rotation into the measured
    // box.
    glm::vec3 corners[4];
    ct->GetWorldCorners(corners);
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (auto& c : corners) {
        glm::vec2 l;
        if (!vp->ScreenPointToLocal(glm::vec2(c), l)) l = glm::vec2(0.0f);
        lo = glm::min(lo, l);
        hi = glm::max(hi, l);
    }
    // Content smaller than the view counts as the view's size, grown round its pivot.
    glm::vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
    glm::vec2 excess = view_.size() - size;
    glm::vec2 pivot = ct->pivot();
    for (int a = 0; a < 2; ++a) {
        if (excess[a] > 0) {
            // Content 100 high at the top of a view from -200 to 200, pivot y 1: the centre goes
            // from 150 to 0 and the size to 400, so the box covers the view exactly and asks for
            // no correction.
            centre[a] -= excess[a] * (pivot[a] - 0.5f);
            size[a] = view_.size()[a];
        }
    }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// How far the content must move to leave no gap in the view, once it has been shifted by delta.
// For a view from 0 to 400 and content from -700 to 300, the answer is 100 up. UpdateBounds makes
// the content at least as large as the view, so a gap opens at one end at a time; the 0.001 margin
// ignores rounding.
glm::vec2 ScrollRect::CalculateOffset(const glm::vec2& delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    glm::vec2 mn = contentBounds_.min + delta, mx = contentBounds_.max + delta;
    if (horizontal) {
        float maxOffset = view_.max.x - mx.x, minOffset = view_.min.x - mn.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float maxOffset = view_.max.y - mx.y, minOffset = view_.min.y - mn.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 p) {
    RectTransform* ct = content_.get();
    if (!ct) return;
    glm::vec2 cur = ct->anchoredPosition();
    // An axis that doesn't scroll keeps its place, whatever the caller worked out for it.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p == cur) return;
    ct->SetAnchoredPosition(p);
    // Later offsets in the same frame need the box at its new place.
    UpdateBounds();
}

glm::vec2 ScrollRect::normalizedPosition() {
    EnsureLayout();
    UpdateBounds();
    glm::vec2 out(0.0f);
    for (int a = 0; a < 2; ++a) {
        // The part of the content that doesn't fit. With a view from 0 to 400 and content from
        // -150 to 850, 600 is hidden and the position is 150 / 600 = 0.25; 0 is the left or bottom
        // end, 1 the right or top.
        float hidden = contentBounds_.size()[a] - view_.size()[a];
        if (hidden <= 0.0001f)
            out[a] = view_.min[a] > contentBounds_.min[a] + 0.0001f ? 1.0f : 0.0f;
        else
            out[a] = (view_.min[a] - contentBounds_.min[a]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(const glm::vec2& p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

void ScrollRect::SetNormalizedPosition(float v, int axis) {
    RectTransform* ct = content_.get();
    if (!ct) return;
    EnsureLayout();
    UpdateBounds();
    float hidden = contentBounds_.size()[axis] - view_.size()[axis];
    // The same relation solved for the content's lower edge: 0.25 of 600 hidden puts it 150 below
    // the view's.
    float contentMin = view_.min[axis] - v * hidden;
    glm::vec2 ap = ct->anchoredPosition();
    float want = ap[axis] + contentMin - contentBounds_.min[axis];
    // Otherwise LateUpdate would pull the content back to the old snap target.
    settling_ = false;
    if (std::fabs(ap[axis] - want) > 0.01f) {
        ap[axis] = want;
        ct->SetAnchoredPosition(ap);
        velocity[axis] = 0;
        UpdateBounds();
    }
}

bool ScrollRect::LocalCursor(const glm::vec2& screen, glm::vec2& local) const {
    RectTransform* vp = viewport();
    return vp && vp->ScreenPointToLocal(screen, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A press stops a running glide at once, even if no drag follows.
    velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content_.get()) return;
    settling_ = false;
    UpdateBounds();
    // Measured from the press and not from the current position, so the movement made before the
    // drag was recognised still counts.
    if (!LocalCursor(e.pressPosition, pointerStart_)) return;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* ct = content_.get();
    if (!dragging_ || !ct) return;
    glm::vec2 local;
    if (!LocalCursor(e.position, local)) return;
    UpdateBounds();
    // Worked out from the start of the drag each time, not added up step by step, so errors don't
    // build up and dragging back undoes the stretch.
    glm::vec2 pos = contentStart_ + (local - pointerStart_);
    glm::vec2 offset = CalculateOffset(pos - ct->anchoredPosition());
    pos += offset;
    // The offset has just put the content back at its end; this lets it out again by the damped
    // amount, so 100 too far in a view of 400 shows as about 48.
    if (movementType == MovementType::Elastic) {
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) pos[a] -= RubberDelta(offset[a], view_.size()[a]);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    std::vector<glm::vec2> targets = SnapTargets();
    // Without snap points the velocity gathered during the drag is left for LateUpdate to glide
    // on.
    if (targets.empty()) return;
    // Where the glide would end: v times the integral of decelerationRate^t.
    glm::vec2 rest = content_->anchoredPosition();
    // The integral is -1 / ln(rate): at a rate of 0.135 that is about 0.5, so a velocity of 1000
    // would carry the content 500 further. The rate must lie strictly between 0 and 1 for the
    // logarithm to be finite and negative.
    if (inertia && decelerationRate > 0 && decelerationRate < 1) rest += velocity * (-1.0f / std::log(decelerationRate));
    int i = NearestTarget(targets, rest);
    settleIndex_ = i;
    SettleOn(targets[static_cast<size_t>(i)]);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* ct = content_.get();
    if (!ct) return;
    // Forward is the wheel turned toward the player (down) or tilted right:
    // later rows come into view.
    glm::vec2 d = e.scrollDelta;
    float forward = 0;
    // A list that scrolls only sideways also obeys a plain vertical wheel; the stronger of the two
    // movements wins.
    if (horizontal && !vertical)
        forward = std::fabs(d.x) > std::fabs(d.y) ? d.x : -d.y;
    else
        forward = -d.y;
    if (forward == 0 && !(horizontal && vertical && d.x != 0)) return;
    std::vector<glm::vec2> targets = SnapTargets();
    if (!targets.empty()) {
        // Fine wheels send fractions, which are saved up: three turns of 0.4 make 1.2, which is
        // one step with 0.2 kept for the next.
        wheelRest_ += forward;
        int steps = static_cast<int>(std::trunc(wheelRest_));
        if (steps == 0) return;
        wheelRest_ -= static_cast<float>(steps);
        StepSnap(steps);
        return;
    }
    EnsureLayout();
    UpdateBounds();
    settling_ = false;
    velocity = glm::vec2(0.0f);
    glm::vec2 pos = ct->anchoredPosition();
    // With y up, later rows appear when the content moves up; later columns appear when it moves
    // left.
    if (vertical) pos.y += forward * scrollSensitivity;
    if (horizontal) pos.x -= (vertical ? d.x : forward) * scrollSensitivity;
    // The wheel stops dead at the ends, in elastic mode too.
    if (movementType != MovementType::Unrestricted) pos += CalculateOffset(pos - ct->anchoredPosition());
    SetContentAnchoredPosition(pos);
}

// For each snap point, given in the content's own space, finds the anchoredPosition that would
// bring it to the middle of the view. Empty without content, viewport or points.
std::vector<glm::vec2> ScrollRect::SnapTargets() {
    std::vector<glm::vec2> out;
    RectTransform* ct = content_.get();
    RectTransform* vp = viewport();
    if (!snapPoints || !ct || !vp) return out;
    std::vector<glm::vec2> points = snapPoints();
    if (points.empty()) return out;
    EnsureLayout();
    UpdateBounds();
    const glm::vec2 middle = (view_.min + view_.max) * 0.5f;
    const glm::vec2 now = ct->anchoredPosition();
    for (const glm::vec2& p : points) {
        glm::vec3 world = ct->transform().TransformPoint({p.x, p.y, 0});
        glm::vec2 local;
        if (!vp->ScreenPointToLocal(glm::vec2(world), local)) continue;
        // A point seen at 120 with the middle at 0 and the content now at 50 needs the content at
        // -70.
        glm::vec2 t = now + (middle - local);
        if (!horizontal) t.x = now.x;
        if (!vertical) t.y = now.y;
        // The ends stay in the view: the first and last points may sit off the middle.
        if (movementType != MovementType::Unrestricted) t += CalculateOffset(t - now);
        out.push_back(t);
    }
    return out;
}

// Returns -1 for an empty list. The 0.01 margin lets the earliest of several nearly equal targets
// win.
int ScrollRect::NearestTarget(const std::vector<glm::vec2>& targets, glm::vec2 to) const {
    int best = -1;
    float bestD = std::numeric_limits<float>::max();
    for (size_t i = 0; i < targets.size(); ++i) {
        float d = glm::length(targets[i] - to);
        if (d < bestD - 0.01f) {
            bestD = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int ScrollRect::NearestSnap() {
    RectTransform* ct = content_.get();
    if (!ct) return -1;
    return NearestTarget(SnapTargets(), ct->anchoredPosition());
}

void ScrollRect::StepSnap(int steps) {
    RectTransform* ct = content_.get();
    if (!ct) return;
    std::vector<glm::vec2> targets = SnapTargets();
    if (targets.empty()) return;
    // While settling, steps count from the target and not from where the content is, so quick
    // wheel turns add up: a step made on the way to point 2 leads to point 3.
    int from = settling_ && settleIndex_ >= 0 && settleIndex_ < static_cast<int>(targets.size())
                   ? settleIndex_
                   : NearestTarget(targets, ct->anchoredPosition());
    int to = std::clamp(from + steps, 0, static_cast<int>(targets.size()) - 1);
    // Points the ends keep off the middle share one target: skip to the next that moves.
    while (to != from && to + (steps > 0 ? 1 : -1) >= 0 &&
           to + (steps > 0 ? 1 : -1) < static_cast<int>(targets.size()) &&
           glm::length(targets[static_cast<size_t>(to)] - targets[static_cast<size_t>(from)]) < 0.5f)
        to += steps > 0 ? 1 : -1;
    settleIndex_ = to;
    SettleOn(targets[static_cast<size_t>(to)]);
}

// Only sets the goal, starting from rest; LateUpdate makes the movement.
void ScrollRect::SettleOn(glm::vec2 anchored) {
    velocity = glm::vec2(0.0f);
    settleSpeed_ = glm::vec2(0.0f);
    settleTarget_ = anchored;
    settling_ = true;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = glm::vec2(0.0f);
    settling_ = false;
    wheelRest_ = 0;
}

void ScrollRect::LateUpdate() {
    RectTransform* ct = content_.get();
    if (!ct) return;
    EnsureLayout();
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    // Non-zero when the content, where it stands now, leaves a gap at an end.
    glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (dt > 0 && settling_ && !dragging_) {
        glm::vec2 pos = ct->anchoredPosition();
        for (int a = 0; a < 2; ++a)
            pos[a] = SmoothDamp(pos[a], settleTarget_[a], settleSpeed_[a], settleTime, dt);
        // The spring only creeps up on its target, so the last half unit is jumped and the
        // settling ends.
        if (glm::length(pos - settleTarget_) < 0.5f) {
            pos = settleTarget_;
            settling_ = false;
        }
        velocity = glm::vec2(0.0f);
        SetContentAnchoredPosition(pos);
    } else if (dt > 0) {
        if (!dragging_ && (offset != glm::vec2(0.0f) || velocity != glm::vec2(0.0f))) {
            glm::vec2 pos = ct->anchoredPosition();
            for (int a = 0; a < 2; ++a) {
                // Past an end the spring takes over from the glide on that axis, and starts with
                // the glide's velocity so the motion has no break.
                if (movementType == MovementType::Elastic && offset[a] != 0) {
                    float speed = velocity[a];
                    pos[a] = SmoothDamp(pos[a], pos[a] + offset[a], speed, elasticity, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    velocity[a] = speed;
                } else if (inertia) {
                    // Raising the rate to dt makes the slowing independent of the frame rate: a
                    // rate of 0.135 leaves 13.5% of the speed after one second, however many
                    // frames that took.
                    velocity[a] *= std::pow(decelerationRate, dt);
                    if (std::fabs(velocity[a]) < 1) velocity[a] = 0;
                    pos[a] += velocity[a] * dt;
                } else {
                    velocity[a] = 0;
                }
            }
            if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - ct->anchoredPosition());
            SetContentAnchoredPosition(pos);
        }
        // Follows the finger's speed so that a glide can start on release. prevPosition_ still
        // holds last frame's place here, and blending smooths out jerks: at dt 0.02 a fifth of the
        // difference is taken, from 0.1 up all of it.
        if (dragging_ && inertia && hasPrev_) {
            glm::vec2 fresh = (ct->anchoredPosition() - prevPosition_) / dt;
            velocity += (fresh - velocity) * std::min(dt * 10.0f, 1.0f);
        }
    }
    glm::vec2 ap = ct->anchoredPosition();
    if (!hasPrev_ || view_ != prevView_ || contentBounds_ != prevContent_ || ap != prevPosition_) {
        // The first frame only records the state, with nothing to compare it to. Everything is
        // stored before listeners are called, so a move made by one of them shows up as a change
        // in the next frame.
        bool first = !hasPrev_;
        prevView_ = view_;
        prevContent_ = contentBounds_;
        prevPosition_ = ap;
        hasPrev_ = true;
        if (!first) onValueChanged.Invoke(normalizedPosition());
    }
}

}  // namespace engine
